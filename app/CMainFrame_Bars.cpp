// The main window's bars: toolbars, status bar and the properties panel, and
// the View menu's commands that show and hide them.
#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "app/CommandActions.h"
#include "app/CommandRouter.h"
#include "app/StatusBarProgress.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropFrame.h"
#include "document/CQuindleDoc.h"
#include "platform/CommandIds.h"
#include "platform/KeyboardLocks.h"
#include "resources/StringTable.h"
#include "resources/ToolbarTable.h"
#include "view/CQuindleView.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The status bar's panes after the message pane, in order: the pane,
// identifier, first text, width in pixels (0: as wide as its text needs).
struct PaneLayout
{
    int pane;
    const char* name; // the pane's objectName
    const char* text;
    int width;
};
constexpr PaneLayout kPanes[] = {
    {ViewHost::kPanePosition, "130", "x,y", 110},
    {ViewHost::kPaneSize, "59141", "Size", 80},
    {ViewHost::kPaneZoom, "259", "Zoom", 80},
    // the lock indicators show their name while the lock is on
    {ViewHost::kPaneCapsLock, "CapsLock", "CAP", 0},
    {ViewHost::kPaneNumLock, "NumLock", "NUM", 0},
};

const PaneLayout& layoutOf(int pane)
{
    for (const PaneLayout& layout : kPanes) {
        if (layout.pane == pane)
            return layout;
    }
    Q_UNREACHABLE();
}

// The View menu's bar commands: each shows or hides its toolbars together
// (every bar taking the new state of the first); 0 bars stands for the
// status bar.
struct BarToggle
{
    int command;
    std::initializer_list<int> bars;
};
const BarToggle kBarToggles[] = {
    {Cmd::ViewStandardBar, {Toolbars::kStandard}},
    {Cmd::ViewShapeBars, {Toolbars::kShapes, Toolbars::kMoreShapes}},
    {Cmd::ViewFormatBar, {Toolbars::kFormatting}},
    {Cmd::ViewActionsBar, {Toolbars::kActions}},
    {Cmd::ViewStatusBar, {}},
};

const BarToggle* toggleOf(int command)
{
    for (const BarToggle& toggle : kBarToggles) {
        if (toggle.command == command)
            return &toggle;
    }
    return nullptr;
}

} // namespace

void CMainFrame::createToolBars()
{
    for (const ToolbarResource& bar : Toolbars::All()) {
        auto* toolBar = new QToolBar(bar.caption, this);
        toolBar->setObjectName(QString::number(bar.id));
        toolBar->setIconSize(QSize(16, 15));
        toolBar->setAllowedAreas(Qt::AllToolBarAreas);
        for (int id : bar.buttons) {
            if (id == 0)
                toolBar->addSeparator();
            else
                toolBar->addAction(m_actions->Shared(id));
        }
        m_toolBars << toolBar;
    }
    DockDefaultLayout();
}

QToolBar* CMainFrame::ToolBar(int barId) const
{
    for (QToolBar* bar : m_toolBars) {
        if (bar->objectName().toInt() == barId)
            return bar;
    }
    return nullptr;
}

void CMainFrame::DockDefaultLayout()
{
    // Taking a bar out of the layout hides it: keep what the user chose.
    QHash<QToolBar*, bool> hidden;
    for (QToolBar* bar : m_toolBars) {
        hidden.insert(bar, bar->isHidden());
        removeToolBar(bar);
    }
    // Standard and Formatting share the top row, in that order.
    for (int id : {Toolbars::kStandard, Toolbars::kFormatting, Toolbars::kShapes, Toolbars::kMoreShapes,
                   Toolbars::kActions}) {
        QToolBar* bar = ToolBar(id);
        addToolBar(Toolbars::Find(id)->defaultArea, bar);
        bar->setVisible(!hidden.value(bar, false));
    }
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("0"));
    message->setIndent(2);
    bar->addWidget(message, 1);
    m_panes << message;
    for (const PaneLayout& layout : kPanes) {
        auto* pane = new QLabel(QString::fromLatin1(layout.text), this);
        pane->setObjectName(QString::fromLatin1(layout.name));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pane->setIndent(2);
        if (layout.width > 0)
            pane->setMinimumWidth(layout.width);
        else
            pane->setMinimumWidth(pane->sizeHint().width() + 6);
        bar->addPermanentWidget(pane);
        m_panes << pane;
    }
    m_progress = std::make_unique<StatusBarProgress>(*bar, [this] { PumpMessages(); });
    SetPaneText(MessagePane, Strings::kIdleMessage);
    updateLockPanes();
}

ExportProgress& CMainFrame::Progress() const
{
    return *m_progress;
}

void CMainFrame::updateLockPanes()
{
    if (m_panes.size() < kPaneCount)
        return;
    const auto show = [this](int pane, std::optional<bool> on) {
        // Without an answer from the window system the indicator stays blank.
        SetPaneText(pane, on.value_or(false) ? QString::fromLatin1(layoutOf(pane).text) : QString());
    };
    show(CapsLockPane, KeyboardLocks::CapsLockOn());
    show(NumLockPane, KeyboardLocks::NumLockOn());
}

QLabel* CMainFrame::PaneLabel(int pane) const
{
    return pane >= 0 && pane < m_panes.size() ? m_panes[pane] : nullptr;
}

void CMainFrame::SetPaneText(int pane, const QString& text)
{
    QLabel* label = PaneLabel(pane);
    if (!label || label->text() == text)
        return;
    label->setText(text);
    // A pane is as wide as its layout says, and wider when a text would not
    // fit (the status font here is larger than the one the widths were made for).
    if (pane != MessagePane && label->sizeHint().width() > label->minimumWidth())
        label->setMinimumWidth(label->sizeHint().width());
    label->repaint();
}

QString CMainFrame::PaneText(int pane) const
{
    QLabel* label = PaneLabel(pane);
    return label ? label->text() : QString();
}

PropertiesSink* CMainFrame::PropertiesPanel()
{
    return m_properties ? m_properties->Sink() : nullptr;
}

void CMainFrame::createPropertiesPanel()
{
    m_properties = new CPropFrame(this);
    // The sheet writes into the selected element of the active card window.
    auto* sheet = new CModelessPropSheet(m_properties);
    m_properties->SetSheet(sheet, sheet);
    addDockWidget(Qt::RightDockWidgetArea, m_properties);
    resizeDocks({m_properties}, {CPropFrame::kDockedAtSide.width()}, Qt::Horizontal);
}

void CMainFrame::bindPanel()
{
    // The panel's pages belong to one card's element: once another card
    // window comes forward (or the last one goes) they are bound to that
    // card's view, before anything can be written.
    auto* sheet = m_properties ? qobject_cast<CModelessPropSheet*>(m_properties->Sheet()) : nullptr;
    if (!sheet)
        return;
    CChildFrame* child = ActiveChild();
    if (child && child->IsClosing())
        child = nullptr;
    sheet->BindView(child ? qobject_cast<CQuindleView*>(child->DesignView()) : nullptr);
}

bool CMainFrame::toggleBarCommand(int id)
{
    const BarToggle* toggle = toggleOf(id);
    if (!toggle)
        return false;
    if (toggle->bars.size() == 0) {
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    }
    const bool show = ToolBar(*toggle->bars.begin())->isHidden();
    for (int barId : toggle->bars)
        ToolBar(barId)->setVisible(show);
    DockDefaultLayout();
    return true;
}

bool CMainFrame::updateBarCommand(int id, State& state) const
{
    const BarToggle* toggle = toggleOf(id);
    if (!toggle)
        return false;
    const QWidget* bar =
        toggle->bars.size() == 0 ? static_cast<const QWidget*>(statusBar()) : ToolBar(*toggle->bars.begin());
    if (!bar)
        return false; // not made yet
    state.checkable = true;
    state.checked = !bar->isHidden();
    return true;
}
