// Commands through the main window: the route, the enabling, the refreshes,
// the two menu bars and the title.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "app/CommandActions.h"
#include "app/CommandRouter.h"
#include "document/CQuindleDoc.h"
#include "platform/CommandIds.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Stands for a design view: handles zoom in and the grid, and Save.
class FakeView : public CommandTarget
{
public:
    // Returning true ends the search for a handler, and false passes the command on. ran keeps the
    // commands in the order they ran, so a test can check both which ones arrived and their
    // sequence.
    bool OnCommand(int id) override
    {
        switch (id) {
        case Cmd::ZoomIn:
        case Cmd::FileSave:
            ran << id;
            return true;
        case Cmd::Grid:
            ran << id;
            // Changes the view's own state only. The action's check mark follows when the next
            // refresh asks OnUpdateCommand.
            grid = !grid;
            return true;
        default:
            return false;
        }
    }
    // True means that this target has decided the state, and the targets after it are not asked.
    bool OnUpdateCommand(int id, State& state) override
    {
        switch (id) {
        case Cmd::ZoomIn:
            state.enabled = zoomInEnabled;
            return true;
        case Cmd::Grid:
            state.checkable = true;
            state.checked = grid;
            return true;
        // Answers without touching state, which leaves the command enabled, so the test can
        // trigger Save.
        case Cmd::FileSave:
            return true;
        default:
            // EditCopy ends up here, which is how the question gets through to FakeDocumentTarget
            // behind the view.
            return false;
        }
    }

    QList<int> ran;
    bool grid = false;
    bool zoomInEnabled = true;
};

// Stands for the document adaptor behind the view: it decides the state of
// a command the view carries out.
class FakeDocumentTarget : public CommandTarget
{
public:
    // Runs nothing, so a target can decide a command's state without being the one that carries it
    // out.
    bool OnCommand(int) override { return false; }
    bool OnUpdateCommand(int id, State& state) override
    {
        if (id != Cmd::EditCopy)
            return false;
        state.enabled = selected > 0;
        return true;
    }
    int selected = 0;
};

// The texts keep their ampersands, so expected titles are written as "&File", not "File".
QStringList popupTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

} // namespace

class CommandRouting : public AppFixture
{
};

TEST_F(CommandRouting, ACommandNoTargetHandlesIsDisabledAndDoesNotRun)
{
    Start();
    FakeView view;
    // The fake takes the place of the card's real view targets. The four commands below are
    // enabled on a real card, as the last test shows, so their being disabled here comes from
    // nobody answering them.
    Frame().ActiveChild()->SetViewTargets({&view});
    Frame().RefreshCommands();
    for (int id : {Cmd::FilePrint, Cmd::ExportPdf, Cmd::CheckSpelling, Cmd::ToolStar}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Action(id)->isEnabled());
        EXPECT_FALSE(Frame().Router().Execute(id));
    }
    EXPECT_TRUE(view.ran.isEmpty());
}

TEST_F(CommandRouting, TheViewTargetOfTheCardWindowRunsAndChecksItsCommands)
{
    Start();
    FakeView view;
    Frame().ActiveChild()->SetViewTargets({&view});
    Frame().RefreshCommands();
    EXPECT_TRUE(Action(Cmd::ZoomIn)->isEnabled());
    EXPECT_FALSE(Action(Cmd::Grid)->isChecked());

    // Triggered through the action, as a menu or toolbar would do it. A disabled QAction ignores
    // trigger(), so ran also proves that the action was enabled.
    Action(Cmd::ZoomIn)->trigger();
    Action(Cmd::Grid)->trigger();
    EXPECT_EQ(view.ran, (QList<int>{Cmd::ZoomIn, Cmd::Grid}));
    // Refreshed after the command: the check mark follows the view.
    EXPECT_TRUE(Action(Cmd::Grid)->isChecked());
    Action(Cmd::Grid)->trigger();
    EXPECT_FALSE(Action(Cmd::Grid)->isChecked());
}

TEST_F(CommandRouting, TheViewComesBeforeTheCardWindowAndItsDocumentDecidesTheState)
{
    Start();
    FakeView view;
    FakeDocumentTarget document;
    // The order of the list is the order of asking: the view first, then the document.
    Frame().ActiveChild()->SetViewTargets({&view, &document});
    Frame().RefreshCommands();
    // Save is the card window's, but the view answers first.
    Action(Cmd::FileSave)->trigger();
    EXPECT_EQ(view.ran, QList<int>{Cmd::FileSave});
    // An empty path shows that the card window's own Save did not run after the view had answered.
    EXPECT_FALSE(Documents().Documents().first()->PathName().size());

    EXPECT_FALSE(Action(Cmd::EditCopy)->isEnabled());
    // The action does not notice a changed selection by itself; it takes the refresh to ask the
    // targets again.
    document.selected = 1;
    Frame().RefreshCommands();
    EXPECT_TRUE(Action(Cmd::EditCopy)->isEnabled());
}

TEST_F(CommandRouting, ADisabledCommandDoesNotRunFromItsKey)
{
    Start();
    FakeView view;
    view.zoomInEnabled = false;
    Frame().ActiveChild()->SetViewTargets({&view});
    // Execute is called directly, past the disabled action, so it has to ask for the state itself
    // and refuse before it reaches OnCommand.
    EXPECT_FALSE(Frame().Router().Execute(Cmd::ZoomIn));
    // A command can have several actions, and none of them may stay enabled.
    for (QAction* a : Frame().Router().Actions(Cmd::ZoomIn))
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(view.ran.isEmpty());
}

TEST_F(CommandRouting, StatesAreRefreshedAsAMenuOpens)
{
    Start();
    FakeView view;
    Frame().ActiveChild()->SetViewTargets({&view});
    Frame().RefreshCommands();
    ASSERT_TRUE(Action(Cmd::ZoomIn)->isEnabled());

    view.zoomInEnabled = false; // nobody told the frame
    QMenu* viewMenu = Frame().MenuBarPopup(QStringLiteral("&View"));
    ASSERT_NE(viewMenu, nullptr);
    // Emitting the signal by hand stands for the user opening the menu, without a popup on the
    // screen.
    Q_EMIT viewMenu->aboutToShow();
    EXPECT_FALSE(Action(Cmd::ZoomIn)->isEnabled());

    // The context menus too.
    QMenu* context = Frame().ContextMenu(138);
    ASSERT_NE(context, nullptr);
    // The items of a context menu carry their command number as object name, which is how one is
    // found here.
    QAction* zoomInItem = context->findChild<QAction*>(QString::number(Cmd::ZoomIn));
    ASSERT_NE(zoomInItem, nullptr);
    // Turned the other way round this time: the command was disabled a moment ago, so an enabled
    // item must come from this menu's own refresh.
    view.zoomInEnabled = true;
    Q_EMIT context->aboutToShow();
    EXPECT_TRUE(zoomInItem->isEnabled());
    zoomInItem->trigger();
    EXPECT_EQ(view.ran, QList<int>{Cmd::ZoomIn});
}

TEST_F(CommandRouting, ADocumentChangeRefreshesOnTheNextTurnOfTheEventLoop)
{
    Start();
    FakeView view;
    Frame().ActiveChild()->SetViewTargets({&view});
    // Settling first gets refreshes left over from Start out of the way, so the one seen below is
    // the result of UpdateAllViews.
    Settle();
    view.zoomInEnabled = false;
    Documents().Documents().first()->UpdateAllViews();
    Settle();
    EXPECT_FALSE(Action(Cmd::ZoomIn)->isEnabled());
}

TEST_F(CommandRouting, TheMenuBarIs128WithoutACardAnd129WithOne)
{
    Start();
    // Start leaves one new card open, so the menu bar for a card is expected at once.
    EXPECT_EQ(Frame().CurrentMenu(), 129);
    EXPECT_EQ(popupTitles(Frame().menuBar()),
              (QStringList{"&File", "&Edit", "&View", "&Insert", "&Tools", "&Window", "&Help"}));

    // The new card is unmodified, so closing it asks nothing.
    Action(Cmd::FileClose)->trigger();
    Settle();
    EXPECT_TRUE(Documents().Documents().isEmpty());
    EXPECT_EQ(Frame().CurrentMenu(), 128);
    EXPECT_EQ(popupTitles(Frame().menuBar()), (QStringList{"&File", "&View", "&Help"}));
    // Without a card the card's commands have nobody to answer them.
    EXPECT_FALSE(Action(Cmd::FileSave)->isEnabled());
    // Making a new card needs no open one, so the command stays enabled and leads back to the
    // other menu bar.
    EXPECT_TRUE(Action(Cmd::FileNew)->isEnabled());

    Action(Cmd::FileNew)->trigger();
    Settle();
    EXPECT_EQ(Frame().CurrentMenu(), 129);
}

TEST_F(CommandRouting, TheTitleIsTheProgramsNameAndTheActiveCardsTitle)
{
    Start();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel Mirthdoc1"));
    Action(Cmd::FileNew)->trigger();
    Settle();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel Mirthdoc2"));
    CChildFrame* second = Frame().ActiveChild();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(second->Title(), QStringLiteral("Mirthdoc2"));
    EXPECT_TRUE(second->windowTitle().isEmpty()); // maximised, the main window names it
    // Cascading ends the maximised state, so the card window must now show its title itself, while
    // the main window keeps naming the card as well.
    Frame().MdiArea()->cascadeSubWindows();
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Mirthdoc2"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel Mirthdoc2"));
    second->showMaximized();

    Frame().MdiArea()->setActiveSubWindow(Frame().ChildFrameOf(Documents().Documents().first()));
    Settle();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel Mirthdoc1"));

    // There is no Settle before the check: a changed title must reach the main window at once.
    Documents().Documents().first()->SetTitle(QStringLiteral("Birthday.mrtc"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel Birthday.mrtc"));

    Documents().CloseAll();
    Settle();
    // The trailing space is expected: the title is the program's name, a space and the card's
    // title, which is empty here.
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel "));
}

TEST_F(CommandRouting, TheWindowMenuListsTheOpenCards)
{
    Start();
    Action(Cmd::FileNew)->trigger();
    Settle();
    QMenu* window = Frame().MenuBarPopup(QStringLiteral("&Window"));
    ASSERT_NE(window, nullptr);
    // The card entries are brought up to date as the menu opens, so it has to be announced before
    // the texts are read.
    Q_EMIT window->aboutToShow();
    QStringList texts;
    for (QAction* a : window->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts,
              (QStringList{"&Cascade", "&Tile", "&Arrange Icons", "-", "&1 Mirthdoc1", "&2 Mirthdoc2"}));
    // The newest card is the active one and comes last, so the last entry has the check mark.
    EXPECT_TRUE(window->actions().last()->isChecked());

    // Three fixed entries and the separator take the indexes 0 to 3, so 4 is the first card.
    window->actions().at(4)->trigger();
    EXPECT_EQ(Frame().ActiveChild()->Document(), Documents().Documents().first());
}

TEST_F(CommandRouting, ToolbarSwitchesHideShowAndDockTheBarsAgain)
{
    Start();
    QToolBar* shapes = Frame().ToolBar(130);
    QToolBar* more = Frame().ToolBar(307);
    ASSERT_TRUE(shapes && more);
    EXPECT_TRUE(Action(Cmd::ViewShapeBars)->isChecked());

    // Moved to the top by the user, then hidden and shown again.
    Frame().addToolBar(Qt::TopToolBarArea, more);
    Action(Cmd::ViewShapeBars)->trigger();
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false whenever
    // the main window is not shown.
    EXPECT_TRUE(shapes->isHidden());
    EXPECT_TRUE(more->isHidden());
    EXPECT_FALSE(Action(Cmd::ViewShapeBars)->isChecked());
    Action(Cmd::ViewShapeBars)->trigger();
    EXPECT_FALSE(shapes->isHidden());
    EXPECT_FALSE(more->isHidden());
    // Showing the bars puts them back where they belong, so the user's move to the top is undone.
    EXPECT_EQ(Frame().toolBarArea(shapes), Qt::LeftToolBarArea);
    EXPECT_EQ(Frame().toolBarArea(more), Qt::LeftToolBarArea);

    // Only one shape bar shown: the switch follows "Shapebar".
    more->hide();
    Frame().RefreshCommands();
    EXPECT_TRUE(Action(Cmd::ViewShapeBars)->isChecked());
    Action(Cmd::ViewShapeBars)->trigger();
    EXPECT_TRUE(shapes->isHidden() && more->isHidden());

    const struct
    {
        int command;
        int bar;
        Qt::ToolBarArea area;
    } single[] = {{Cmd::ViewStandardBar, 59392, Qt::TopToolBarArea},
                  {Cmd::ViewFormatBar, 255, Qt::TopToolBarArea},
                  {Cmd::ViewActionsBar, 248, Qt::BottomToolBarArea}};
    for (const auto& c : single) {
        SCOPED_TRACE(c.command);
        QToolBar* bar = Frame().ToolBar(c.bar);
        // The right side is home to none of the three bars, so a bar found in its own area later
        // must have been docked again. Moving it leaves the switch checked, since the switch
        // follows whether the bar is shown, not where it is.
        Frame().addToolBar(Qt::RightToolBarArea, bar);
        EXPECT_TRUE(Action(c.command)->isChecked());
        Action(c.command)->trigger();
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(Action(c.command)->isChecked());
        Action(c.command)->trigger();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(Frame().toolBarArea(bar), c.area);
    }
    // The hidden shape bars stayed hidden through the other switches.
    EXPECT_TRUE(shapes->isHidden());

    // The status bar has no dock area to return to, so only hiding and the check mark are looked
    // at.
    Action(Cmd::ViewStatusBar)->trigger();
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    EXPECT_FALSE(Action(Cmd::ViewStatusBar)->isChecked());
}

TEST_F(CommandRouting, OnARealCardWhatIsBuiltIsEnabledAndWhatIsNotStaysDisabled)
{
    Start();
    // No fake targets here: the real view, card window and main window answer.
    Frame().RefreshCommands();
    // Print, preview, exports and the file commands have their handlers.
    for (int id : {Cmd::FilePrint,     Cmd::FilePrintPreview,
                   Cmd::SaveAsImage,   Cmd::ExportPdf,
                   Cmd::FileSave,      Cmd::FileSaveAs,
                   Cmd::FileClose,     Cmd::EditPaste,
                   Cmd::Options,       Cmd::ZoomIn,
                   Cmd::Grid,          Cmd::ToolStar,
                   Cmd::SaveAsWebPage, Cmd::SaveImagesPerSection,
                   Cmd::CheckSpelling, Cmd::FileSendMail,
                   Cmd::InsertPicture, Cmd::SelectBackground,
                   Cmd::Background,    Cmd::ScreenCapture,
                   Cmd::SaveAsTemplate}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Action(id)->isEnabled());
    }
    // The navigation panel's tasks have no menu item; the route enables them.
    for (int id : {Cmd::PanelSelectGreeting, Cmd::PanelSelectVerse, Cmd::PanelChangeSize}) {
        SCOPED_TRACE(id);
        // Asked through the router, as there is no action whose isEnabled() could be read.
        EXPECT_TRUE(Frame().Router().Query(id).enabled);
    }
}
