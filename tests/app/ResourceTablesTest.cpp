// The menus, toolbars, accelerators, prompts and status panes the main
// window builds, against the program's tables.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "app/CommandActions.h"
#include "dialogs/panel/CPropFrame.h"
#include "platform/CommandIds.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// One line per item: the popup path, then "text=id", "-" for a separator.
void dump(QMenu* menu, const QString& path, QStringList& out, bool visibleOnly = true)
{
    for (QAction* a : menu->actions()) {
        // A hidden item drops out together with everything below it, because a hidden popup is
        // skipped before its own menu is walked.
        if (visibleOnly && !a->isVisible())
            continue;
        // A popup adds no line of its own and shows only as a prefix on its items. The object name
        // holds the command id as decimal text, so New in the File menu becomes
        // "&File>&New\tCtrl+N=57600". Mnemonics and the tab before the shortcut stay in the line,
        // so a change to either fails a comparison.
        if (a->isSeparator())
            out << path + QStringLiteral("-");
        else if (a->menu())
            dump(a->menu(), path + a->text() + QStringLiteral(">"), out, visibleOnly);
        else
            out << path + a->text() + QStringLiteral("=") + a->objectName();
    }
}

QStringList dumpBar(QMenuBar* bar)
{
    QStringList out;
    // Each entry of the bar must carry a popup, as its menu is passed on without a check. Hidden
    // entries of the bar itself are not skipped here; only the items below them are filtered.
    for (QAction* a : bar->actions())
        dump(a->menu(), a->text() + QStringLiteral(">"), out);
    return out;
}

// Writes a resource table in the same line format as dump() does a live menu, so that the two
// lists can be compared directly. A change to the format of one has to be made in the other. There
// is no filter for visibility here: an item hidden in the live menu shows up as a difference.
QStringList dumpTable(const QList<MenuItem>& items, const QString& path = QString())
{
    QStringList out;
    for (const MenuItem& item : items) {
        switch (item.type) {
        case MenuItem::Type::Separator:
            out << path + QStringLiteral("-");
            break;
        case MenuItem::Type::Popup:
            // The recursion gets the longer path and returns finished lines, which are added in
            // place. This keeps the table's order, which the comparison depends on.
            out << dumpTable(item.items, path + item.text + QStringLiteral(">"));
            break;
        case MenuItem::Type::Command:
            out << path + item.text + QStringLiteral("=") + QString::number(item.id);
            break;
        }
    }
    return out;
}

// The ids on a toolbar from left to right, with "0" for a separator. That matches what numbers()
// makes of a 0 in an expected list.
QStringList buttons(QToolBar* bar)
{
    QStringList out;
    for (QAction* a : bar->actions())
        out << (a->isSeparator() ? QStringLiteral("0") : a->objectName());
    return out;
}

QStringList numbers(std::initializer_list<int> ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out;
}

} // namespace

class ResourceTables : public AppFixture
{
};

TEST_F(ResourceTables, Menu128WhileNoCardIsOpen)
{
    Start();
    // The menu is read only after the last card is gone and Settle() has run.
    Documents().CloseAll();
    Settle();
    // The lists are compared in order, so a moved item or a missing separator fails as well as a
    // changed text.
    const QStringList expected = {
        "&File>&New\tCtrl+N=57600",
        "&File>&Open...\tCtrl+O=57601",
        "&File>-",
        "&File>P&rint Setup...=57606",
        "&File>-",
        "&File>Recent File=57616",
        "&File>-",
        "&File>E&xit=57665",
        "&View>&Toolbars>&Standard=59392",
        "&View>&Toolbars>S&hapes=253",
        "&View>&Toolbars>&Formatting=254",
        "&View>&Toolbars>&Actions=257",
        "&View>&Status Bar=59393",
        "&Help>&Open Help Contents\tF1=221",
        "&Help>Quenlow &Systems online=223",
        "&Help>-",
        "&Help>&About Mirthel=57664",
    };
    EXPECT_EQ(dumpBar(Frame().menuBar()), expected);
    // "Recent File" stays grayed until a file is recorded.
    EXPECT_FALSE(Action(Cmd::FileMru1)->isEnabled());
}

TEST_F(ResourceTables, Menu129WhileACardIsOpen)
{
    Start();
    // Without its view the card's items keep the table's texts.
    Frame().ActiveChild()->SetViewTargets({});
    // The refresh has to follow the emptied view targets and come before the dump, which reads the
    // texts as they stand at that moment.
    Frame().RefreshCommands();
    const QStringList built = dumpBar(Frame().menuBar());
    EXPECT_EQ(built, dumpTable(Menus::Resource(129)));
    // The comparison above would still hold if the table and the menu lost the same item. The
    // fixed count catches that. It includes separators but not popups, so adding a command to the
    // table means raising it.
    EXPECT_EQ(built.size(), 117);
    // Spot checks of the table against the menu as it is meant to read.
    for (const char* line : {
             "&File>&Close=57602",
             "&File>Save As &Image>Single Printable Image...\tCtrl + I=32848",
             "&File>Save As &Image>Separate Images per Section...=32862",
             "&File>Expor&t As PDF...=32852",
             "&File>Send In &Email...=57612",
             "&Edit>C&lear Selection\tDel=156",
             "&Edit>Re&move Background=260",
             "&View>&Zoom>Z&oom Out\tCtrl+ -=251",
             "&View>&Zoom>Fit &Page\tCtrl+0=233",
             "&View>&Zoom>Fit &Width=234",
             "&View>&Zoom>300%=232",
             "&Insert>Cli&p-Art or Your Photo..=32787",
             "&Tools>Group &Align>&Middle=203",
             "&Tools>Group Re&size>&Same Width && Height=207",
             "&Tools>Mo&ve To>One Step Bac&k=146",
             "&Tools>&Text Font>&Italics=246",
             "&Window>&Arrange Icons=57649",
             "&Help>&About Mirthel=57664",
         })
        EXPECT_TRUE(built.contains(QString::fromUtf8(line))) << line;
    // The filter keeps lines that contain the text, so items of nested popups such as
    // "&Tools>Mo&ve To>" count among the 38 too, as do separators.
    const QStringList tools = built.filter(QStringLiteral("&Tools>"));
    EXPECT_EQ(tools.first(), QStringLiteral("&Tools>C&heck Spelling...=32858"));
    EXPECT_EQ(tools.last(), QStringLiteral("&Tools>&Options...=219"));
    EXPECT_EQ(tools.size(), 38);
}

TEST_F(ResourceTables, TheContextMenus)
{
    Start();
    Frame().ActiveChild()->SetViewTargets({});
    QStringList element;
    // The menu is never popped up here, so the signal is sent by hand. Slots connected to it in
    // this thread run before dump() reads the items.
    Q_EMIT Frame().ContextMenu(133)->aboutToShow();
    dump(Frame().ContextMenu(133), QString(), element);
    EXPECT_EQ(element, (QStringList{
                           "Cu&t\tCtrl+X=57635",
                           "&Copy\tCtrl+C=57634",
                           "Pa&ste\tCtrl+V=57637",
                           "-",
                           "&Delete=57632",
                           "-",
                           "&Move To>&Front=143",
                           "&Move To>&Back=144",
                           "&Move To>-",
                           "&Move To>&One Step Front=145",
                           "&Move To>O&ne Step Back=146",
                           "-",
                           "&Lock=240",
                           "&Unlock=241",
                           "-",
                           "&Properties...=137",
                       }));
    QStringList page;
    Q_EMIT Frame().ContextMenu(138)->aboutToShow();
    dump(Frame().ContextMenu(138), QString(), page);
    // Command 57637 reads "&Paste" here but "Pa&ste" in menu 133: the text belongs to the menu,
    // not to the command alone.
    EXPECT_EQ(page, (QStringList{
                        "&Paste\tCtrl+V=57637",
                        "-",
                        "Select &Background...=160",
                        "&Remove Background=260",
                        "-",
                        "Zoom &In\tCtrl+==250",
                        "Zoom &Out\tCtrl+ -=251",
                        "-",
                        "Select &All\tCtrl+A=159",
                        "&Options...=219",
                    }));
    EXPECT_EQ(Frame().ContextMenu(133), Frame().ContextMenu(133)); // built once
}

TEST_F(ResourceTables, TheFiveToolbars)
{
    Start();
    // The ids name the bars themselves and can differ from the View menu's commands: "S&hapes" is
    // 253 there, while the bar captioned "Shapebar" is 130. A 0 among the buttons stands for a
    // separator.
    const struct
    {
        int id;
        const char* caption;
        QStringList buttons;
        Qt::ToolBarArea area;
    } bars[] = {
        {59392, "Standard", numbers({57600, 57601, 57603, 0, 57635, 57634, 57637, 0,   57643, 57644, 156, 0,
                                     57609, 57607, 57612, 0, 137,   294,   0,     250, 251,   147,   221}),
         Qt::TopToolBarArea},
        {130, "Shapebar",
         numbers({32785, 32771, 32776, 32772, 32774, 32777, 32796, 0, 32786, 32789, 32783, 32787, 0, 32853}),
         Qt::LeftToolBarArea},
        {307, "More Shapebar", numbers({32822, 32841, 32836, 0, 32830, 32832, 32834, 0, 32833, 32835, 32840}),
         Qt::LeftToolBarArea},
        {248, "Actions", numbers({240, 241, 242, 243, 0, 143, 144}), Qt::BottomToolBarArea},
        {255, "Formatting",
         numbers({32858, 0, 245, 246, 247, 0, 198, 199, 201, 202, 0, 288, 289, 0, 311, 312, 313}),
         Qt::TopToolBarArea},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.caption);
        QToolBar* bar = Frame().ToolBar(b.id);
        // A missing bar ends the test here, since the checks below would go through a null
        // pointer.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->windowTitle(), QString::fromUtf8(b.caption));
        EXPECT_EQ(buttons(bar), b.buttons);
        EXPECT_EQ(Frame().toolBarArea(bar), b.area);
        for (QAction* a : bar->actions()) {
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
        }
    }
    // Formatting sits on the top row beside Standard, not under it.
    EXPECT_FALSE(Frame().toolBarBreak(Frame().ToolBar(255)));
}

TEST_F(ResourceTables, PromptsAndTooltips)
{
    Start();
    // Texts are compared to the letter, so the blank at the end of the ellipse prompt and the
    // double blank in "the  background" are part of what is expected.
    const struct
    {
        int id;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        {57600, "Create a new Greeting Card", "New"},
        {57607, "Print the Greeting Card", "Print"},
        {57644, "Redo the previous undo-action", "Redo"},
        {32772, "Draw a Circle or Ellipse ", "Circle, Ellipse"},
        {260, "Remove the  background picture", "Remove Background"}, // no tooltip: the menu text
        {137, "Open the properties window", "Properties..."},
        {32853, "Capture any part of screen image and insert", "Capture any part of screen image and insert"},
        {32785, "Get Mouse Pointer", "Mouse Pointer"},
        {246, "Make selected text Italic", "Italic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Action(c.id)->statusTip(), QString::fromUtf8(c.prompt));
        EXPECT_EQ(Action(c.id)->toolTip(), QString::fromUtf8(c.tooltip));
    }
    // Every toolbar button has a prompt for the status bar.
    for (int bar : {59392, 130, 307, 248, 255}) {
        for (QAction* a : Frame().ToolBar(bar)->actions()) {
            // Separators are actions too, but have no command and so no prompt to look for.
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->statusTip().isEmpty()) << a->objectName().toStdString();
            }
        }
    }
}

TEST_F(ResourceTables, AcceleratorTable128)
{
    Start();
    // Keyed by shortcut because one command may have several: Ctrl+C and Ctrl+Ins both lead to
    // 57634. The portable form keeps the key names the same on each platform and in each language.
    // As the whole map is compared, an extra shortcut on the frame fails the test just as a
    // missing one does.
    QMap<QString, QString> keys; // key -> command
    for (QAction* a : Frame().actions()) {
        for (const QKeySequence& k : a->shortcuts())
            keys.insert(k.toString(QKeySequence::PortableText), a->objectName());
    }
    const QMap<QString, QString> expected = {
        {"Ctrl+C", "57634"}, {"Ctrl+Ins", "57634"},  {"Ctrl+X", "57635"}, {"Shift+Del", "57635"},
        {"Ctrl+V", "57637"}, {"Shift+Ins", "57637"}, {"Ctrl+Z", "57643"}, {"Alt+Backspace", "57643"},
        {"Ctrl+Y", "57644"}, {"Ctrl+N", "57600"},    {"Ctrl+O", "57601"}, {"Ctrl+P", "57607"},
        {"Ctrl+S", "57603"}, {"F1", "221"},          {"Ctrl+=", "250"},   {"Ctrl+-", "251"},
        {"Ctrl+I", "32848"}, {"Ctrl+0", "233"},
    };
    EXPECT_EQ(keys, expected);
    // The menus show the shortcut of their own text and no other.
    EXPECT_TRUE(Action(Cmd::EditUndo)->shortcuts().isEmpty());
}

TEST_F(ResourceTables, StatusBarPanesAndThePropertiesPanel)
{
    // A main window of its own, with no card whose view writes the panes.
    RecentFileList recent;
    // The order of these three matters: the manager is built on the recent list and the frame on
    // both, and they are destroyed in reverse, the frame first.
    DocumentManager documents(recent);
    CMainFrame frame(nullptr, documents, recent);
    // This frame is never shown, so names, first texts and pixel widths must be in place once the
    // constructor has returned.
    const struct
    {
        int pane;
        const char* name;
        const char* text;
        int width;
    } panes[] = {{1, "130", "x,y", 110}, {2, "59141", "Size", 80}, {3, "259", "Zoom", 80}};
    EXPECT_EQ(frame.PaneText(CMainFrame::MessagePane), QStringLiteral("Ready"));
    for (const auto& p : panes) {
        QLabel* label = frame.PaneLabel(p.pane);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QString::fromUtf8(p.name));
        EXPECT_EQ(label->text(), QString::fromUtf8(p.text));
        EXPECT_EQ(label->width(), p.width);
    }
    EXPECT_NE(frame.PaneLabel(CMainFrame::CapsLockPane), nullptr);
    EXPECT_NE(frame.PaneLabel(CMainFrame::NumLockPane), nullptr);

    frame.SetPaneText(CMainFrame::ZoomPane, QStringLiteral("75%"));
    EXPECT_EQ(frame.PaneText(CMainFrame::ZoomPane), QStringLiteral("75%"));

    CPropFrame* panel = frame.PropertiesBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("123"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(frame.dockWidgetArea(panel), Qt::RightDockWidgetArea);
    // isVisible() would be false in any case while the frame is not shown. isHidden() asks about
    // the panel's own state.
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->sizeHint(), QSize(235, 850));
}

TEST_F(ResourceTables, TheRecentFilesShowInTheFileMenu)
{
    Settle();
    Start();
    // The file added last is listed first, so "b & c" takes number 1 and id 57616, and "a" moves
    // to number 2 and id 57617.
    m_app->RecentFiles().Add(QStringLiteral("/cards/a.mrtc"));
    m_app->RecentFiles().Add(QStringLiteral("/cards/b & c.mrtc"));
    QMenu* file = Frame().MenuBarPopup(QStringLiteral("&File"));
    // Sent by hand, as the menu is not opened; the lines are read after its slots have run.
    Q_EMIT file->aboutToShow();
    QStringList lines;
    dump(file, QString(), lines);
    // The ampersand in the file name is doubled, or Qt would take it for a mnemonic mark and not
    // draw it. The one before the number is a real mnemonic.
    const qsizetype at = lines.indexOf(QStringLiteral("&1 /cards/b && c.mrtc=57616"));
    // Stops when the entry is not found: with -1 the checks below would look at the first lines of
    // the menu instead.
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.at(at + 1), QStringLiteral("&2 /cards/a.mrtc=57617"));
    // A separator straight after the second file shows that unused places in the list leave no
    // visible item.
    EXPECT_EQ(lines.at(at + 2), QStringLiteral("-"));
    EXPECT_TRUE(Action(Cmd::FileMru1)->isEnabled());
}
