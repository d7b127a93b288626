// The main window's menus: the two menu bars, the recent files, the context
// menus.
#include "app/CMainFrame.h"

#include "app/CommandActions.h"
#include "app/CommandRouter.h"
#include "app/DocumentManager.h"
#include "app/RecentFileList.h"
#include "platform/CommandIds.h"
#include "resources/MenuTable.h"

#include <QMenu>
#include <QMenuBar>

// Builds the popups of both menu bars once; showMenu later only swaps which set is on the bar. It
// needs m_actions and m_router to exist already.
void CMainFrame::createMenus()
{
    for (int menuId : {Menus::kNoCard, Menus::kCard}) {
        QList<QMenu*> popups;
        for (const MenuItem& popup : Menus::Resource(menuId)) {
            QMenu* menu = m_actions->BuildMenu(popup.text, popup.items, this, true);
            if (popup.text == Menus::kWindowPopup) {
                m_windowMenus << menu;
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::fillWindowMenu);
            }
            // The further entries of the recent-file list stand right after
            // the first; they show only while the list has them.
            for (QMenu* m : QList<QMenu*>{menu} + menu->findChildren<QMenu*>()) {
                QAction* first = m_actions->Shared(Cmd::FileMru1);
                if (!m->actions().contains(first))
                    continue;
                const qsizetype at = m->actions().indexOf(first);
                // Each further entry goes in front of the same action, which keeps them in
                // ascending order. With the first entry at index 5 of 8, they land before the old
                // index 6; if it is last, the null pointer makes insertAction append.
                QAction* before = at + 1 < m->actions().size() ? m->actions().at(at + 1) : nullptr;
                for (int id = Cmd::FileMru1 + 1; id <= Cmd::FileMru4; ++id)
                    m->insertAction(before, m_actions->Shared(id));
            }
            popups << menu;
        }
        m_menuBars.insert(menuId, popups);
    }
    updateRecentFileItems();
    showMenu(Menus::kNoCard);
}

void CMainFrame::showMenu(int menuId)
{
    // m_currentMenu starts at 0, so the first call gets past this test and fills the bar.
    if (m_currentMenu == menuId)
        return;
    m_currentMenu = menuId;
    QMenuBar* bar = menuBar();
    // Clearing takes the popups off the bar without deleting them, so m_menuBars can put them back
    // later.
    bar->clear();
    for (QMenu* popup : m_menuBars.value(menuId))
        bar->addMenu(popup);
}

QMenu* CMainFrame::MenuBarPopup(const QString& text) const
{
    for (QMenu* popup : m_menuBars.value(m_currentMenu)) {
        if (popup->title() == text)
            return popup;
    }
    return nullptr;
}

void CMainFrame::updateRecentFileItems()
{
    const int count = m_recent.Count();
    // Starts at 1, leaving the first entry's visibility alone. With a count of 2, i = 1 is shown
    // and higher ones are hidden.
    for (int i = 1; i < RecentFileList::kSize; ++i)
        m_actions->Shared(Cmd::FileMru1 + i)->setVisible(i < count);
}

QMenu* CMainFrame::ContextMenu(int menuId)
{
    if (QMenu* menu = m_contextMenus.value(menuId))
        return menu;
    const QList<MenuItem>& items = Menus::Resource(menuId);
    // An id without items gives null and is not cached, and PopupContextMenu then shows nothing.
    if (items.isEmpty())
        return nullptr;
    QMenu* menu = m_actions->BuildMenu(QString(), items, this, false);
    menu->setObjectName(QString::number(menuId));
    m_contextMenus.insert(menuId, menu);
    return menu;
}

void CMainFrame::PopupContextMenu(int menuId, QPoint globalPos)
{
    if (QMenu* menu = ContextMenu(menuId))
        menu->exec(globalPos);
}

// QMainWindow calls this for a right-click on a bar, and the returned menu belongs to the caller,
// so a new one is made each time.
QMenu* CMainFrame::createPopupMenu()
{
    // The bars' own menu: the toolbar and status bar switches of the View menu.
    auto* menu = new QMenu(this);
    for (int id : {Cmd::ViewStandardBar, Cmd::ViewShapeBars, Cmd::ViewFormatBar, Cmd::ViewActionsBar,
                   Cmd::ViewStatusBar})
        menu->addAction(m_actions->Shared(id));
    // Refreshed at once rather than scheduled, so the check marks are current when the menu opens.
    m_router->Refresh();
    return menu;
}
