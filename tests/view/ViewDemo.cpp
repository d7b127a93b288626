// A plain window around the design view, to try it by hand before the main
// window exists: rulers, a few tools and commands, the status texts.
#include "commands/OptionsCommand.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeStar.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "platform/CommandTarget.h"
#include "platform/Prompt.h"
#include "view/CQuindleView.h"
#include "view/CRulerView.h"
#include "view/ViewHost.h"
#include "view/contracts/PropertiesSink.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

// Stands in for the main window towards the view. Commands from the toolbar and the context menu
// both end in ExecuteCommand(), which offers them to the targets in order and then brings the
// toolbar's states up to date. The targets, panes and actions are plain pointers that main() fills
// in and the host does not delete.
class DemoHost : public ViewHost
{
public:
    // The order matters: the first target that takes a command ends the search, both for running
    // it and for its state.
    QList<CommandTarget*> targets; // the view, its options, its document
    QList<QLabel*> panes;
    QList<QAction*> actions;

    void SetStatusPaneText(int pane, const QString& text) override
    {
        // Panes are numbered from 1 while the list starts at 0, so pane 3 is panes[2]. A number
        // without a label is ignored.
        if (pane >= 1 && pane <= panes.size())
            panes[pane - 1]->setText(text);
    }
    // There is no properties panel in this window, so callers get null.
    PropertiesSink* PropertiesPanel() override { return nullptr; }
    void PopupContextMenu(int menuId, QPoint globalPos) override
    {
        // The menu lives only for this call: exec() returns once it is closed, and the actions go
        // with their parent. They are not put into the actions list, so RefreshCommandStates()
        // never meets a dead one.
        QMenu menu;
        // Every menu id other than kElementMenu gets the page's list.
        const QList<QPair<QString, int>> items =
            menuId == kElementMenu
                ? QList<QPair<QString, int>>{{"Cut", Cmd::EditCut},       {"Copy", Cmd::EditCopy},
                                             {"Paste", Cmd::EditPaste},   {"Delete", Cmd::EditClear},
                                             {"Front", Cmd::MoveToFront}, {"Back", Cmd::MoveToBack},
                                             {"Lock", Cmd::Lock},         {"Unlock", Cmd::Unlock}}
                : QList<QPair<QString, int>>{{"Paste", Cmd::EditPaste},
                                             {"Zoom In", Cmd::ZoomIn},
                                             {"Zoom Out", Cmd::ZoomOut},
                                             {"Select All", Cmd::SelectAll},
                                             {"Options...", Cmd::Options}};
        for (const auto& [text, id] : items)
            Add(&menu, text, id);
        menu.exec(globalPos);
    }
    void RefreshCommandStates() override
    {
        for (QAction* a : actions) {
            // A fresh state for each action, so nothing carries over from the one before.
            CommandTarget::State s;
            const int id = a->objectName().toInt();
            // The search stops at the first target that knows the command and has filled in the
            // state. If none does, the button is greyed.
            if (!std::any_of(targets.begin(), targets.end(),
                             [&](CommandTarget* t) { return t->OnUpdateCommand(id, s); }))
                s.enabled = false;
            a->setEnabled(s.enabled);
            // Only a checkable action can be checked, so this comes before setChecked(). Setting
            // the tick does not send triggered(), so no command runs from here.
            a->setCheckable(s.checkable);
            a->setChecked(s.checked);
        }
    }
    void ExecuteCommand(int id) override
    {
        for (CommandTarget* t : targets) {
            if (t->OnCommand(id))
                break;
        }
        // Done even when no target took the command. Qt flips a checkable button's tick on a click
        // by itself, and this puts back what the targets report.
        RefreshCommandStates();
    }
    QAction* Add(QWidget* to, const QString& text, int id)
    {
        auto* a = new QAction(text, to);
        // The object name carries the command id to RefreshCommandStates(), which reads it back as
        // a number.
        a->setObjectName(QString::number(id));
        // The connection captures the host, so the host must be alive whenever the action can be
        // triggered.
        QObject::connect(a, &QAction::triggered, [this, id] { ExecuteCommand(id); });
        to->addAction(a);
        return a;
    }
};

// Sends one mouse event to the page at a card point.
void mouse(CQuindleView* view, QEvent::Type type, QPoint card, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Going through the view's own mapping keeps the events on the card point at whatever zoom and
    // scroll position is set.
    const QPointF at = view->CardToScreen(card);
    // A move names no button of its own; the held ones are in buttons. A release names the left
    // button, and its callers pass no held ones.
    QMouseEvent e(type, at, view->viewport()->mapToGlobal(at),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(view->viewport(), &e);
}

// "--tour": selects two shapes and leaves a move drag in the middle, so a
// screenshot shows handles and outlines.
void tour(CQuindleView* view)
{
    // (190, 200) is the centre of the sample heart and (340, 180) that of the star, so the clicks
    // suit the sample card. Ctrl on the second click adds the star to the selection.
    mouse(view, QEvent::MouseButtonPress, QPoint(190, 200), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, QPoint(190, 200), Qt::NoButton);
    mouse(view, QEvent::MouseButtonPress, QPoint(340, 180), Qt::LeftButton, Qt::ControlModifier);
    mouse(view, QEvent::MouseButtonRelease, QPoint(340, 180), Qt::NoButton, Qt::ControlModifier);
    // Pressed again on the selected heart without Ctrl, then moved 50 across and 100 down in two
    // steps. No release follows, so the drag stays open.
    mouse(view, QEvent::MouseButtonPress, QPoint(190, 200), Qt::LeftButton);
    mouse(view, QEvent::MouseMove, QPoint(220, 260), Qt::LeftButton);
    mouse(view, QEvent::MouseMove, QPoint(240, 300), Qt::LeftButton);
}

void demoCard(CQuindleDoc& doc)
{
    // The four elements do not overlap, so a click at the middle of one cannot hit another.
    auto heart = std::make_shared<CShapeHeart>(QPoint(120, 140), QPoint(260, 260));
    heart->m_fillColor = 0xFFE03050;
    auto star = std::make_shared<CShapeStar>(QPoint(280, 120), QPoint(400, 240));
    star->m_fillColor = 0xFFFFD040;
    auto text = std::make_shared<CText>(QPoint(100, 320), QPoint(420, 400));
    text->m_text = QStringLiteral("Happy Birthday");
    auto frame = std::make_shared<CRectangle>(QPoint(80, 440), QPoint(440, 560));
    frame->m_fillStyle = 28;
    for (const ElementPtr& e : QList<ElementPtr>{heart, star, text, frame})
        doc.AddElement(e);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt derives the default places for settings and data from these two names, so they are set
    // before the document and the view exist.
    QApplication::setOrganizationName(QStringLiteral("Quenlow"));
    QApplication::setApplicationName(QStringLiteral("Mirthel"));
    // Declared before the window, so the document outlives the view that refers to it.
    CQuindleDoc doc;
    // A card file is recognised only as the first argument. With "--tour" first the sample card is
    // shown, even if a path follows.
    if (argc > 1 && !QString::fromLocal8Bit(argv[1]).startsWith(QStringLiteral("--")))
        Prompt::tell(CardFile::Messages(CardFile::Read(QString::fromLocal8Bit(argv[1]), doc)));
    else
        demoCard(doc);

    QMainWindow window;
    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    // Without gaps or margins the rulers touch the view. The top-left cell of the grid stays
    // empty.
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* view = new CQuindleView(doc);
    auto* top = new CRulerView(Qt::Horizontal);
    auto* left = new CRulerView(Qt::Vertical);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(view, 1, 1);
    view->SetRulers(top, left);
    window.setCentralWidget(central);

    DemoHost host;
    auto* options = new OptionsCommand(*view);
    // The view is asked first, then the options, then the view's document target.
    host.targets = {view, options, &view->DocumentTarget()};
    // Three labels, matching pane numbers 1 to 3 in SetStatusPaneText().
    for (int i = 0; i < 3; ++i) {
        host.panes.append(new QLabel);
        window.statusBar()->addPermanentWidget(host.panes.last());
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
    const QList<QPair<QString, int>> tools = {
        {"Pointer", Cmd::ToolPointer},
        {"Rect", Cmd::ToolRectangle},
        {"Ellipse", Cmd::ToolEllipse},
        {"Text", Cmd::ToolText},
        {"Star", Cmd::ToolStar},
        {"Heart", Cmd::ToolHeart},
        {"Freehand", Cmd::ToolFreehand},
        {"Curve", Cmd::ToolClosedCurve},
        {"Zoom In", Cmd::ZoomIn},
        {"Zoom Out", Cmd::ZoomOut},
        {"Grid", Cmd::Grid},
        {"Undo", Cmd::EditUndo},
        {"Redo", Cmd::EditRedo},
        {"Rotate", Cmd::RotateClockwise},
        {"Options", Cmd::Options},
    };
    for (const auto& [text, id] : tools)
        host.actions.append(host.Add(bar, text, id));
    // Handed over once panes, targets and actions are filled, so calls from the view find them in
    // place.
    view->SetHost(&host);
    // Changes that do not come through ExecuteCommand(), such as mouse edits, reach the buttons
    // when the document asks its views to update.
    QObject::connect(&doc, &CQuindleDoc::viewsUpdateRequested, [&host] { host.RefreshCommandStates(); });
    host.RefreshCommandStates();

    window.resize(900, 800);
    window.show();
    // Half a second lets the window appear and be laid out first. The view as context cancels the
    // timer if it is destroyed before then.
    if (QApplication::arguments().contains(QStringLiteral("--tour")))
        QTimer::singleShot(500, view, [view] { tour(view); });
    if (QApplication::arguments().contains(QStringLiteral("--options")))
        QTimer::singleShot(500, view, [&host] { host.ExecuteCommand(Cmd::Options); });
    return QApplication::exec();
}
