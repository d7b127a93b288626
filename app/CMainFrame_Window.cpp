// The main window's own window: its placement, its card windows, its title
// and the Window menu.
#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "app/CardWindowLayout.h"
#include "app/CommandRouter.h"
#include "app/DocumentManager.h"
#include "app/WindowPlacement.h"
#include "document/CQuindleDoc.h"
#include "platform/CommandIds.h"
#include "resources/MenuTable.h"
#include "resources/StringTable.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTimer>

// Keeps one CChildFrame per open card in the MDI area and brings menu, title, panel and command
// states into step with them. addCard and removeCard both end in cardsChanged, which does that
// work. A frame being closed can stay in the area's list until its deferred deletion, so
// ChildFrames filters by IsClosing while ChildFrameOf does not. Placement takes two steps:
// placeWindow sets a provisional geometry, and fitFrameToPlacement corrects it once the frame's
// size is known.
void CMainFrame::placeWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    m_placement = WindowPlacement::Initial(size, size);
    move(m_placement.topLeft());
    resize(m_placement.size());
}

void CMainFrame::fitFrameToPlacement()
{
    // The placement is the whole window with its frame; the frame's size is
    // known once the window is on the screen.
    const QSize frame = frameGeometry().size() - size();
    // Once only, so a later show does not undo the user's own resizing. A null difference means no
    // frame has been added yet.
    if (m_fitted || frame.isNull())
        return;
    m_fitted = true;
    // resize() excludes the frame, move() includes it: a 1000x700 placement with an 8x38 frame
    // gives a 992x662 interior.
    resize(m_placement.size() - frame);
    move(m_placement.topLeft());
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitFrameToPlacement();
    // A window manager may add its frame only after the window is shown.
    QTimer::singleShot(0, this, [this] { fitFrameToPlacement(); });
}

// Null when no card window is current. The result may be closing, so callers that care test
// IsClosing themselves.
CChildFrame* CMainFrame::ActiveChild() const
{
    // The current card window stays current while another program is active.
    return qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
}

QList<CChildFrame*> CMainFrame::ChildFrames() const
{
    QList<CChildFrame*> children;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(w);
        if (child && !child->IsClosing())
            children << child;
    }
    return children;
}

// Finds closing frames too: removeCard needs the frame even when its close is already under way.
CChildFrame* CMainFrame::ChildFrameOf(const CQuindleDoc* doc) const
{
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(w);
        if (child && child->Document() == doc)
            return child;
    }
    return nullptr;
}

void CMainFrame::addCard(CQuindleDoc* doc)
{
    // Also keeps the connections below from being made twice for one card.
    if (ChildFrameOf(doc))
        return;
    auto* child = new CChildFrame(*doc, m_documents, *this);
    m_mdi->addSubWindow(child);
    child->showMaximized();
    m_mdi->setActiveSubWindow(child);
    child->ActivateDesignView();

    connect(doc, &CQuindleDoc::titleChanged, this, &CMainFrame::updateTitle);
    connect(doc, &CQuindleDoc::modifiedChanged, m_router, &CommandRouter::ScheduleRefresh);
    connect(doc, &CQuindleDoc::viewsUpdateRequested, m_router, &CommandRouter::ScheduleRefresh);
    cardsChanged();
}

void CMainFrame::removeCard(CQuindleDoc* doc)
{
    CChildFrame* child = ChildFrameOf(doc);
    if (!child)
        return;
    // Read before the close, which may change the window's state.
    const bool wasMaximized = child->isMaximized();
    if (!child->IsClosing())
        child->CloseWithoutAsking();
    // Deferred because the frame's own code may still be running further up the call stack.
    child->deleteLater();
    cardsChanged();
    // The card window that comes forward takes the closed one's place: a
    // maximised card is followed by a maximised card.
    if (wasMaximized) {
        // Asked again from the event loop, since at this point the current window may still be the
        // closing one.
        QTimer::singleShot(0, this, [this] {
            CChildFrame* next = ActiveChild();
            if (next && !next->IsClosing() && !next->isMaximized())
                next->showMaximized();
        });
    }
}

void CMainFrame::activateCard(CQuindleDoc* doc)
{
    if (CChildFrame* child = ChildFrameOf(doc)) {
        m_mdi->setActiveSubWindow(child);
        child->ActivateDesignView();
    }
}

// The command refresh comes last, so it sees the new menu and panel.
void CMainFrame::cardsChanged()
{
    showMenu(ChildFrames().isEmpty() ? Menus::kNoCard : Menus::kCard);
    updateTitle();
    bindPanel();
    m_router->Refresh();
}

QString CMainFrame::ExpectedTitle() const
{
    CChildFrame* child = ActiveChild();
    QString title = Strings::kFrameTitle;
    // Nothing is put between the two parts; any separator must be in the strings themselves.
    if (child && !child->IsClosing() && child->Document())
        title += child->Document()->Title();
    return title;
}

void CMainFrame::updateTitle()
{
    const QString title = ExpectedTitle();
    if (windowTitle() == title)
        return;
    // True just while setWindowTitle runs, so code reached from the title change can tell that it
    // began here.
    m_settingTitle = true;
    setWindowTitle(title);
    m_settingTitle = false;
}

void CMainFrame::fillWindowMenu()
{
    // Works as a slot of the menu about to fill; a plain call has no sender and does nothing.
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // Removes the entries of the last fill, whichever menu they went into; the fixed commands are
    // not in this list and stay.
    for (QAction* a : m_windowListActions) {
        for (QMenu* m : m_windowMenus)
            m->removeAction(a);
        delete a;
    }
    m_windowListActions.clear();

    const QList<CChildFrame*> children = ChildFrames();
    if (children.isEmpty())
        return;
    m_windowListActions << menu->addSeparator();
    CChildFrame* active = ActiveChild();
    for (int i = 0; i < children.size() && i < Cmd::WindowCardCount; ++i) {
        QString title = children[i]->Title();
        // A single ampersand would mark a shortcut key: "Tom & Ann" becomes "Tom && Ann" and shows
        // as typed.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The title is filled in last, so a "%1" inside it stays plain text.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title), menu);
        action->setObjectName(QString::number(Cmd::WindowFirstCard + i));
        action->setCheckable(true);
        action->setChecked(children[i] == active);
        CChildFrame* child = children[i];
        // The frame may be gone by the time of the click. contains() compares addresses alone, so
        // the pointer is not followed until it is known to be listed.
        connect(action, &QAction::triggered, this, [this, child] {
            if (ChildFrames().contains(child))
                activateCard(child->Document());
        });
        menu->addAction(action);
        m_windowListActions << action;
    }
}

bool CMainFrame::windowCommand(int id)
{
    switch (id) {
    case Cmd::WindowCascade:
        CardWindowLayout::Cascade(*m_mdi);
        return true;
    case Cmd::WindowTile:
        m_mdi->tileSubWindows();
        return true;
    case Cmd::WindowArrange:
        // Lines the minimised card windows up along the bottom edge.
        {
            const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
            int x = 0;
            for (QMdiSubWindow* w : windows) {
                if (!w->isMinimized())
                    continue;
                const QSize s = w->size();
                // Two minimised windows 160 wide go to x 0 and 160; in a viewport 600 high, a
                // height of 30 puts them at y 570.
                w->move(x, m_mdi->viewport()->height() - s.height());
                x += s.width();
            }
        }
        return true;
    default:
        return false;
    }
}

bool CMainFrame::updateWindowCommand(int id, State& state) const
{
    switch (id) {
    case Cmd::WindowCascade:
    case Cmd::WindowTile:
    case Cmd::WindowArrange:
        state.enabled = !ChildFrames().isEmpty();
        return true;
    default:
        return false;
    }
}
