#pragma once

#include "resources/MenuTable.h"

#include <QHash>
#include <QList>
#include <QObject>

class CommandRouter;
class QAction;
class QMenu;
class QWidget;

// The actions of the program's commands, made once from the tables. The main
// menus, the toolbars and the accelerators share one action per command
// (its text from the main menus, its prompt as status tip, its tooltip and
// icon); the context menus, whose texts differ, get actions of their own.
// Every action is attached to the router, with its number as objectName.
class CommandActions : public QObject
{
    Q_OBJECT

public:
    CommandActions(CommandRouter& router, QWidget* owner);

    // The shared action of a command (made on first use).
    QAction* Shared(int id);
    // An action of its own for one menu item.
    QAction* CreateItem(int id, const QString& text, QObject* parent);

    // A menu with the table's items: shared actions for the main menus, own
    // ones for the context menus. Submenus are made with it.
    QMenu* BuildMenu(const QString& title, const QList<MenuItem>& items, QWidget* parent, bool shared);

    // Actions with the accelerator table's keys, to be added to the window
    // they work in. They are not shown in any menu.
    QList<QAction*> AcceleratorActions();

    // The text the main menus give a command (the toolbar's tooltip or the
    // prompt for a command no menu shows).
    static QString MenuText(int id);
    // What a toolbar button's tooltip shows.
    static QString TooltipText(int id);

private:
    void describe(QAction* action, int id) const;

    CommandRouter& m_router;
    QWidget* m_owner;
    QHash<int, QAction*> m_shared;
    QList<QAction*> m_accelerators;
};
