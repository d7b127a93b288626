/*
 * Builds actions and menus from the menu, string and accelerator tables and attaches each action
 * to the command router, which runs its command and keeps its state current. BuildMenu walks the
 * items recursively and takes its actions either from the cache of shared ones or as new children
 * of the menu. The accelerator actions form a second cached set, made on the first request.
 */
#include "app/CommandActions.h"

#include "app/CommandRouter.h"
#include "resources/AcceleratorTable.h"
#include "resources/Resources.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QMenu>

namespace {

// Searches depth first and returns the first match, or null when no item at any level has the
// number. The pointer leads into the given list, so it must not outlive that list.
const MenuItem* findItem(const QList<MenuItem>& items, int id)
{
    for (const MenuItem& item : items) {
        if (item.type == MenuItem::Type::Command && item.id == id)
            return &item;
        if (item.type == MenuItem::Type::Popup) {
            if (const MenuItem* found = findItem(item.items, id))
                return found;
        }
    }
    return nullptr;
}

// "&Open...\tCtrl+O" -> "Open..."
QString plainText(QString text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    // A doubled ampersand stands for a real one, so it is parked as \x01 while the single mnemonic
    // marks are removed: "A&&B &C" ends as "A&B C".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

CommandActions::CommandActions(CommandRouter& router, QWidget* owner)
    : QObject(owner), m_router(router), m_owner(owner)
{
}

QString CommandActions::MenuText(int id)
{
    for (int menu : {Menus::kCard, Menus::kNoCard}) {
        if (const MenuItem* item = findItem(Menus::Resource(menu), id))
            return item->text;
    }
    const Strings::CommandText t = Strings::ForCommand(id);
    return t.tooltip.isEmpty() ? t.prompt : t.tooltip;
}

QString CommandActions::TooltipText(int id)
{
    // A button whose command has no tooltip of its own shows its menu text.
    const Strings::CommandText t = Strings::ForCommand(id);
    return t.tooltip.isEmpty() ? plainText(MenuText(id)) : t.tooltip;
}

void CommandActions::describe(QAction* action, int id) const
{
    action->setStatusTip(Strings::ForCommand(id).prompt);
    action->setToolTip(TooltipText(id));
    if (Resources::HasCommandIcon(id))
        action->setIcon(Resources::CommandIcon(id));
    // The menus show the shortcut written in their text, nothing else.
    action->setShortcutVisibleInContextMenu(false);
    // Attach keeps the action's present text as its fallback, so the text must be set before this
    // point.
    m_router.Attach(action, id);
}

QAction* CommandActions::Shared(int id)
{
    if (QAction* a = m_shared.value(id))
        return a;
    auto* action = new QAction(MenuText(id), m_owner);
    describe(action, id);
    m_shared.insert(id, action);
    return action;
}

QAction* CommandActions::CreateItem(int id, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    describe(action, id);
    return action;
}

QMenu* CommandActions::BuildMenu(const QString& title, const QList<MenuItem>& items, QWidget* parent,
                                 bool shared)
{
    auto* menu = new QMenu(title, parent);
    for (const MenuItem& item : items) {
        switch (item.type) {
        case MenuItem::Type::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Type::Popup:
            menu->addMenu(BuildMenu(item.text, item.items, menu, shared));
            break;
        case MenuItem::Type::Command:
            // Shared actions belong to the owner and outlive the menu; the others are the menu's
            // children and are deleted with it.
            menu->addAction(shared ? Shared(item.id) : CreateItem(item.id, item.text, menu));
            break;
        }
    }
    // Every item shows the state the route gives it as the menu opens.
    connect(menu, &QMenu::aboutToShow, &m_router, &CommandRouter::Refresh);
    return menu;
}

QList<QAction*> CommandActions::AcceleratorActions()
{
    if (!m_accelerators.isEmpty())
        return m_accelerators;
    QList<int> ids;
    for (const Accelerator& a : Accelerators::Table()) {
        // A command listed with several keys is taken once, because its single action receives all
        // of them from KeysOf below.
        if (!ids.contains(a.id))
            ids << a.id;
    }
    for (int id : ids) {
        auto* action = new QAction(plainText(MenuText(id)), m_owner);
        action->setShortcuts(Accelerators::KeysOf(id));
        action->setShortcutContext(Qt::WindowShortcut);
        m_router.Attach(action, id);
        m_accelerators << action;
    }
    return m_accelerators;
}
