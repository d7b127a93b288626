// The main window and the card window as a user meets them: the panes, the
// navigation panel's buttons, dropped files, help and the web site.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "app/CParentView.h"
#include "app/CParentView00.h"
#include "app/CRulerSplitterWnd.h"
#include "app/CTabView.h"
#include "app/StatusBarProgress.h"
#include "app/WindowPlacement.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropFrame.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/CommandIds.h"
#include "platform/MeasureUnit.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UrlCatcher.h"
#include "view/CQuindleView.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

namespace {

// Stands for the design view's document: takes the photo command.
class PhotoTarget : public CommandTarget
{
public:
    // Returns false for every id but InsertPicture, so other commands count as not taken here;
    // photos counts the commands that were.
    bool OnCommand(int id) override
    {
        if (id != Cmd::InsertPicture)
            return false;
        ++photos;
        return true;
    }
    // Answers for the same single id as OnCommand and leaves the State argument untouched.
    bool OnUpdateCommand(int id, State&) override { return id == Cmd::InsertPicture; }
    int photos = 0;
};

} // namespace

// Adds nothing to AppFixture but the suite's name. Google Test builds a fresh fixture object for
// each test, so no test can rely on members another one has set.
class MainFrame : public AppFixture
{
};

TEST_F(MainFrame, TheCardWindowsSixPanes)
{
    Start();
    CChildFrame* child = Frame().ActiveChild();
    ASSERT_NE(child, nullptr);
    CRulerSplitterWnd* splitter = child->Splitter();
    // These sizes and the one-pixel gaps give the view's corner checked below: 80 + 1 + 20 + 1 =
    // 102 across and 20 + 1 = 21 down.
    EXPECT_EQ(splitter->ColumnWidth(0), 80);
    EXPECT_EQ(splitter->ColumnWidth(1), 20);
    EXPECT_EQ(splitter->RowHeight(0), 20);
    // Pane takes the row first and then the column, so (0, 2) is the top strip above the view and
    // (1, 1) the narrow column to its left.
    EXPECT_NE(qobject_cast<CParentView00*>(splitter->Pane(0, 0)), nullptr);
    EXPECT_NE(qobject_cast<CParentView*>(splitter->Pane(0, 1)), nullptr);
    EXPECT_NE(qobject_cast<CTabView*>(splitter->Pane(1, 0)), nullptr);
    EXPECT_EQ(splitter->Pane(1, 2), child->DesignView());
    EXPECT_EQ(splitter->Pane(0, 2), child->Ruler(Qt::Horizontal));
    EXPECT_EQ(splitter->Pane(1, 1), child->Ruler(Qt::Vertical));
    // Panes sit one pixel apart; the view takes the rest.
    EXPECT_EQ(splitter->PaneRect(1, 2).topLeft(), QPoint(102, 21));
    // QRect::bottomRight is the last pixel inside the rectangle, hence the - 1 on both sides.
    EXPECT_EQ(splitter->PaneRect(1, 2).bottomRight(), QPoint(splitter->width() - 1, splitter->height() - 1));
    // Keyboard focus can only be demanded of an active window; where the desktop did not activate
    // the frame, the second half lets the check pass.
    EXPECT_TRUE(child->DesignView()->hasFocus() || !Frame().isActiveWindow());

    // As large as the pane, 20 by 20. A new QImage has undefined pixels, so the grey at (10, 10)
    // has to come from the pane's own painting.
    QImage corner(20, 20, QImage::Format_ARGB32);
    splitter->Pane(0, 1)->render(&corner);
    EXPECT_EQ(QColor(corner.pixel(10, 10)), QColor(192, 192, 192));
}

TEST_F(MainFrame, ThePanelsButtonsGoDownTheCommandRoute)
{
    Start();
    CChildFrame* child = Frame().ActiveChild();
    auto* tabs = child->TabView();
    const QPoint photo = CTabView::ButtonRect(CTabView::Button::Photo).center();

    // The photo button sends the insert-picture command down the route.
    PhotoTarget target;
    // With the counter as the view's target, a command that comes down the route shows as a
    // number.
    child->SetViewTargets({&target});
    // No release is sent, here or for the tab below: both have to act on the press itself.
    QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, photo);
    EXPECT_EQ(target.photos, 1);

    // The tab's index is also the section's index, so pressing tab 2 sets m_currentSection to 2,
    // and the name pane has to follow.
    QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, CTabView::TabRect(2).center());
    EXPECT_EQ(child->Document()->m_currentSection, 2);
    EXPECT_EQ(child->SectionNamePane()->Text(), QStringLiteral("Inside 1"));
}

TEST_F(MainFrame, TheDesignViewAndItsDocumentAnswerThroughTheFrame)
{
    Start();
    CQuindleDoc* doc = Documents().Documents().first();
    // Asked before the trigger, because a disabled QAction ignores trigger() and the tool would
    // then stay as it was.
    EXPECT_TRUE(Action(Cmd::ToolStar)->isEnabled());
    Action(Cmd::ToolStar)->trigger();
    // The chosen tool is kept in the document, while the check marks are on the frame's actions;
    // both have to agree after one trigger.
    EXPECT_EQ(doc->m_drawingTool, Kind::Star);
    EXPECT_TRUE(Action(Cmd::ToolStar)->isChecked());
    EXPECT_FALSE(Action(Cmd::ToolPointer)->isChecked());

    // Nothing selected, nothing to undo.
    EXPECT_FALSE(Action(Cmd::EditCopy)->isEnabled());
    EXPECT_FALSE(Action(Cmd::EditUndo)->isEnabled());

    // A fixed zoom is set first, so that the step checked next starts from 75% and not from
    // whatever zoom the card opened with.
    Action(Cmd::Zoom75)->trigger();
    EXPECT_EQ(Frame().PaneText(CMainFrame::ZoomPane), QStringLiteral("Zoom:75%"));
    Action(Cmd::ZoomIn)->trigger();
    EXPECT_EQ(Frame().PaneText(CMainFrame::ZoomPane), QStringLiteral("Zoom:100%"));
}

TEST_F(MainFrame, ThePropertiesPanelWritesIntoTheActiveCardsSelection)
{
    Start();
    // The field's text is a length in the current unit, so the unit is fixed before anything is
    // typed.
    Measure::SetCurrentUnit(MeasureUnit::Inch);
    auto* sheet = qobject_cast<CModelessPropSheet*>(Frame().PropertiesBar()->Sheet());
    ASSERT_NE(sheet, nullptr);
    // The cast makes both sides the same pointer type; a class with several bases may have a
    // different address for each of them.
    EXPECT_EQ(Frame().PropertiesPanel(), static_cast<PropertiesSink*>(sheet));
    auto* view = qobject_cast<CQuindleView*>(Frame().ActiveChild()->DesignView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sheet->BoundView(), static_cast<ViewMessageTarget*>(view));

    CQuindleDoc& doc = view->Document();
    auto rect = std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 160));
    doc.AddElement(rect);
    // Hidden, the panel opens when the view asks for it.
    Frame().PropertiesBar()->hide();
    // (150, 130) is the middle of the rectangle, which runs from 100 to 200 across and from 100 to
    // 160 down. The click has to select it and still leave the hidden panel closed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CardToScreen(QPoint(150, 130)));
    ASSERT_EQ(doc.SelectedCount(), 1);
    EXPECT_TRUE(Frame().PropertiesBar()->isHidden());
    Action(Cmd::Properties)->trigger();
    EXPECT_FALSE(Frame().PropertiesBar()->isHidden());

    auto* left = sheet->ShapeGeneralPage()->findChild<QLineEdit*>(QStringLiteral("1107"));
    ASSERT_NE(left, nullptr);
    // With the old text selected, the first key replaces it instead of adding to it.
    left->selectAll();
    // Counted from the page, half an inch in from the card's corner.
    QTest::keyClicks(left, QStringLiteral("0.2"));
    // 0.2 inch is 20 units and the page begins at 50, so the left edge moves to 50 + 20 = 70. The
    // width stays 100, which puts the right edge at 170; top and bottom do not move. No Enter or
    // button follows the typing, so the sheet writes as the text changes.
    EXPECT_EQ(rect->GetRect(), CardRect(70, 100, 170, 160));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Action(Cmd::EditUndo)->isEnabled());
}

TEST_F(MainFrame, ThePanelFollowsTheCardWindowThatComesForward)
{
    Start();
    Measure::SetCurrentUnit(MeasureUnit::Inch);
    auto* sheet = qobject_cast<CModelessPropSheet*>(Frame().PropertiesBar()->Sheet());
    ASSERT_NE(sheet, nullptr);
    auto* firstView = qobject_cast<CQuindleView*>(Frame().ActiveChild()->DesignView());
    CQuindleDoc& first = firstView->Document();
    auto rect = std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 160));
    first.AddElement(rect);
    // Selects the first card's rectangle by its middle, which turns the first tab's title into
    // "Style". That title is how this test tells a filled panel from an empty one.
    QTest::mouseClick(firstView->viewport(), Qt::LeftButton, {}, firstView->CardToScreen(QPoint(150, 130)));
    ASSERT_EQ(sheet->tabText(0), QStringLiteral("Style"));

    // Another card with a rectangle of its own selected, but not shown yet.
    CQuindleDoc* second = Documents().NewDocument();
    Settle();
    auto other = std::make_shared<CRectangle>(QPoint(100, 100), QPoint(300, 300));
    second->AddElement(other);
    second->SetSelection({other});
    // A third card with nothing selected comes to the front. The panel has to fall back to
    // "Properties", so that bringing the second card forward afterwards makes a change that can be
    // seen.
    Documents().NewDocument();
    Settle();
    EXPECT_EQ(sheet->tabText(0), QStringLiteral("Properties"));
    Frame().MdiArea()->setActiveSubWindow(Frame().ChildFrameOf(second));
    Settle();
    EXPECT_EQ(sheet->tabText(0), QStringLiteral("Style"));
    auto* width = sheet->ShapeGeneralPage()->findChild<QLineEdit*>(QStringLiteral("1108"));
    // The second card's rectangle is 300 - 100 = 200 units wide, shown as 2.00 inches at 100 units
    // to the inch. The first card's would have read 1.00.
    EXPECT_EQ(width->text(), QStringLiteral("2.00"));
    // Filling the fields from the second card must not write its width into the first card's
    // rectangle.
    EXPECT_EQ(rect->GetRect().Width(), 100);

    // With the last card gone the pages have nothing to write into.
    for (CChildFrame* child : Frame().ChildFrames())
        child->CloseWithoutAsking();
    Settle();
    EXPECT_EQ(sheet->tabText(0), QStringLiteral("Properties"));
}

TEST_F(MainFrame, CascadeGivesEveryCardWindowAUsableSize)
{
    Start();
    Documents().NewDocument();
    Documents().NewDocument();
    Settle();
    // Start opens one card and the two calls add the others. The corners are indexed further down,
    // so the test stops here if the count is wrong.
    ASSERT_EQ(Frame().ChildFrames().size(), 3);
    CChildFrame* current = Frame().ActiveChild();
    Action(Cmd::WindowCascade)->trigger();
    Settle();
    // Measured inside the MDI area, the space the card windows are laid out in; their geometry
    // uses the same coordinates.
    const QSize room = Frame().MdiArea()->viewport()->size();
    QList<QPoint> corners;
    for (CChildFrame* child : Frame().ChildFrames()) {
        EXPECT_FALSE(child->isMaximized());
        // At least two thirds of the room each way: in a room 900 wide, no window may be narrower
        // than 600.
        EXPECT_GE(child->width(), room.width() * 2 / 3);
        EXPECT_GE(child->height(), room.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(child->geometry()));
        corners << child->pos();
    }
    // One below and right of the other, the current window in front.
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    EXPECT_LT(corners[0].x(), corners[1].x());
    EXPECT_LT(corners[0].y(), corners[1].y());
    EXPECT_EQ(Frame().ActiveChild(), current);
    // After the sort the last corner is the one furthest right, and the window that was current
    // has to be the one placed there.
    EXPECT_EQ(current->pos(), corners.last());

    // Tile gives them room as well.
    Action(Cmd::WindowTile)->trigger();
    Settle();
    // Three equal shares would be a third of the room each; the bound is half of that. A room of
    // 900 by 600 has 540000 square pixels, so every window needs 90000.
    for (CChildFrame* child : Frame().ChildFrames())
        EXPECT_GE(child->width() * child->height(), room.width() * room.height() / 6);
}

TEST_F(MainFrame, AFirstRunWritesTheWindowAndGridDefaults)
{
    Start();
    // Worked out from the screen the test runs on, so the expected numbers hold at any resolution.
    const QRect placement = WindowPlacement::Default(QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowLeft), placement.x());
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowTop), placement.y());
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowWidth), placement.width());
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowHeight), placement.height());
    // The grid starts switched off, yet its colour, type and size are written too.
    EXPECT_EQ(Settings::ReadOption(Settings::kDisplayGrid), 0);
    EXPECT_EQ(Settings::ReadOption(Settings::kGridColor), 0x00E6E6E6);
    EXPECT_EQ(Settings::ReadOption(Settings::kGridType), 1);
    EXPECT_EQ(Settings::ReadOption(Settings::kGridSize), 40);
}

TEST_F(MainFrame, DroppedFilesOpenAsCards)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("dropped"));
    const QString card = QDir(folder).filePath(QStringLiteral("dropped.mrtc"));
    CQuindleDoc blank;
    // A real card file is needed, since the drop below opens it; without one the rest would prove
    // nothing.
    ASSERT_TRUE(CardFile::Write(card, blank).done());

    // A picture is never opened as a card (it went on to "Unexpected
    // Error"): off the page of a card it is not taken at all.
    const QString photo = QDir(folder).filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(QImage(QSize(40, 30), QImage::Format_RGB32).save(photo));
    QMimeData pictures;
    pictures.setUrls({QUrl::fromLocalFile(photo)});
    // The event only points at the mime data, which therefore has to outlive it. Sending it
    // straight to the frame needs no real mouse drag.
    QDragEnterEvent refused(QPoint(200, 200), Qt::CopyAction, &pictures, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData data;
    // Three kinds in one drop: a local card, a web address that merely ends like a card, and a
    // picture. One openable file is enough for the drag to be accepted.
    data.setUrls({QUrl::fromLocalFile(card), QUrl(QStringLiteral("https://example.org/x.mrtc")),
                  QUrl::fromLocalFile(photo)});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &drop);
    Settle();
    // The card from Start and the dropped one; neither the web address nor the picture may add a
    // third.
    ASSERT_EQ(Documents().Documents().size(), 2);
    EXPECT_EQ(Documents().Documents().last()->Title(), QStringLiteral("dropped.mrtc"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlow Mirthel dropped.mrtc"));
    // The two files that are not opened are passed over without a message.
    EXPECT_TRUE(m_prompt->texts().isEmpty());
}

// On a card's page a dropped picture goes onto that card, where it lands;
// a card dropped with it opens as a card.
TEST_F(MainFrame, APictureDroppedOnACardsPageGoesOnTheCard)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("dropped-on-page"));
    const QString photo = QDir(folder).filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(QImage(QSize(40, 30), QImage::Format_RGB32).save(photo));
    const QString card = QDir(folder).filePath(QStringLiteral("other.mrtc"));
    CQuindleDoc blank;
    ASSERT_TRUE(CardFile::Write(card, blank).done());
    auto* view = qobject_cast<CQuindleView*>(Frame().ActiveChild()->DesignView());
    ASSERT_NE(view, nullptr);
    CQuindleDoc& doc = view->Document();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(card)});
    const QPoint at = view->CardToScreen(QPoint(200, 300));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the view's viewport and not to the frame, because only over the page does a picture
    // have somewhere to go.
    QCoreApplication::sendEvent(view->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    Settle();

    // Exactly one element: the card file dropped along with the picture must leave nothing on this
    // page.
    ASSERT_EQ(doc.Elements().size(), 1);
    EXPECT_EQ(doc.Elements().first()->m_kind, Kind::Picture);
    // Centred on the card point under the drop (at the fitted zoom, the
    // pixel's point, which may be a unit off the one it was taken from).
    const QPoint dropped = view->ScreenToCard(at);
    // The 40 by 30 picture takes one card unit per pixel, so it reaches 20 to each side and 15 up
    // and down. Dropped at (200, 300) it covers (180, 285) to (220, 315).
    EXPECT_EQ(doc.Elements().first()->GetRect(),
              CardRect(dropped.x() - 20, dropped.y() - 15, dropped.x() + 20, dropped.y() + 15));
    ASSERT_EQ(Documents().Documents().size(), 2);
    EXPECT_EQ(Documents().Documents().last()->Title(), QStringLiteral("other.mrtc"));
    EXPECT_TRUE(m_prompt->texts().isEmpty());
}

TEST_F(MainFrame, HelpAndTheWebSiteOpenInTheDesktop)
{
    // Stored before Start, so the address is in place however early the program reads it.
    Settings::Store().setValue(QStringLiteral("Options/WebSite"),
                               QStringLiteral("https://cards.example.org/"));
    Start();
    UrlCatcher urls;
    // The help is found next to the program, whatever the working folder.
    const QString before = QDir::currentPath();
    // Moved away only for the one command and put back at once, as the working folder belongs to
    // the whole process.
    QDir::setCurrent(QDir::tempPath());
    Action(Cmd::HelpContents)->trigger();
    QDir::setCurrent(before);
    Action(Cmd::WebSite)->trigger();
    // Comparing the whole list checks the order as well, and that nothing else was opened.
    EXPECT_EQ(urls.opened,
              (QStringList{QUrl::fromLocalFile(ProgramFile(QStringLiteral("/help/index.html"))).toString(),
                           QStringLiteral("https://cards.example.org/")}));
    // The catcher only records addresses, so a missing help file would go unnoticed without this
    // check.
    EXPECT_TRUE(QFileInfo::exists(ProgramFile(QStringLiteral("/help/index.html"))));
}

TEST_F(MainFrame, PumpingHandlesWaitingEventsUntilTheProgramIsToldToQuit)
{
    Start();
    bool ran = false;
    // A queued call waits in the event queue until something handles events, so ran can only turn
    // true inside PumpMessages.
    QMetaObject::invokeMethod(
        &Frame(), [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(Frame().PumpMessages());
    EXPECT_TRUE(ran);
    // What quit() sends the application while its event loop runs.
    QEvent quit(QEvent::Quit);
    // Sent directly to the application object, since the test runs no exec() loop for quit() to
    // end.
    QCoreApplication::sendEvent(qApp, &quit);
    EXPECT_FALSE(Frame().PumpMessages());
}

TEST_F(MainFrame, AnExportsProgressShowsInTheStatusBarAndKeepsTheWindowPainting)
{
    Start();
    QProgressBar* bar = Frame().ProgressIndicator().Bar();
    // isHidden tells whether the bar itself was hidden, whether or not the window around it is on
    // the screen.
    EXPECT_TRUE(bar->isHidden());
    ExportProgress& progress = Frame().Progress();
    progress.start(4);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 4);

    bool ran = false;
    QMetaObject::invokeMethod(
        &Frame(), [&] { ran = true; }, Qt::QueuedConnection);
    // The queued call above has to run within advance itself; nothing else here handles events
    // before ran is checked.
    progress.advance(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(bar->value(), 1);
    // A value past the end stops at the maximum: 9 of 4 shows as 4.
    progress.setValue(9);
    EXPECT_EQ(bar->value(), 4);
    progress.finish();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(MainFrame, AFileNamedOnTheCommandLineOpensThatCardAndNoNewOne)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("command-line"));
    const QString card = QDir(folder).filePath(QStringLiteral("birthday.mrtc"));
    CQuindleDoc blank;
    ASSERT_TRUE(CardFile::Write(card, blank).done());
    Start(CommandLine::Parse({card}));
    ASSERT_EQ(Documents().Documents().size(), 1);
    EXPECT_EQ(Documents().Documents().first()->Title(), QStringLiteral("birthday.mrtc"));
    // No untitled card may be left behind the named one, as a start without a file would give.
    EXPECT_EQ(Documents().UntitledCount(), 0);
}

TEST_F(MainFrame, AStartWithACardThatCannotBeOpenedFails)
{
    // InitInstance is called directly because its result is what counts here; the fixture's m_app
    // keeps the program alive for the checks below.
    m_app = std::make_unique<CQuindleApp>();
    EXPECT_FALSE(m_app->InitInstance(CommandLine::Parse({QStringLiteral("/no/such/card.mrtc")})));
    // Exactly one message, naming the path as it was given together with the system's reason.
    EXPECT_EQ(m_prompt->texts(),
              QStringList{DocumentManager::CannotOpenText(QStringLiteral("/no/such/card.mrtc"),
                                                          QStringLiteral("No such file or directory"))});
    // A failed start must not fall back to a blank card.
    EXPECT_TRUE(Documents().Documents().isEmpty());
}
