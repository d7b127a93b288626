/*
 * Carries commands from attached actions to the targets of the current route, and the targets'
 * answers back to the actions. A triggered action goes through Execute, which queries the route,
 * runs the command under a guard and then refreshes the attached actions.
 */
#include "app/CommandRouter.h"

#include "platform/CommandGuard.h"

#include <QAction>
#include <QTimer>

namespace {
const char* const kTableText = "greetingTableText";
}

CommandRouter::CommandRouter(QObject* parent) : QObject(parent) {}

void CommandRouter::SetRoute(Route route)
{
    m_route = std::move(route);
}

QList<CommandTarget*> CommandRouter::Targets() const
{
    // Without a route the list is empty, and null entries are dropped because the callers
    // dereference each target.
    QList<CommandTarget*> targets = m_route ? m_route() : QList<CommandTarget*>();
    targets.removeAll(nullptr);
    return targets;
}

CommandTarget::State CommandRouter::Query(int id, bool* handled) const
{
    for (CommandTarget* target : Targets()) {
        CommandTarget::State state;
        if (target->OnUpdateCommand(id, state)) {
            if (handled)
                *handled = true;
            return state;
        }
    }
    if (handled)
        *handled = false;
    CommandTarget::State none;
    none.enabled = false;
    return none;
}

bool CommandRouter::Execute(int id)
{
    bool ran = false;
    if (Query(id).enabled) {
        RunGuarded([&] {
            for (CommandTarget* target : Targets()) {
                if (target->OnCommand(id)) {
                    // Reached only after OnCommand has returned true, so a target that throws
                    // leaves the result false.
                    ran = true;
                    break;
                }
            }
        });
    }
    Refresh();
    return ran;
}

void CommandRouter::Attach(QAction* action, int id)
{
    action->setObjectName(QString::number(id));
    // apply may replace the action's text, so the original is kept as a property to go back to.
    action->setProperty(kTableText, action->text());
    m_actions.append({action, id});
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    apply(action, id, Query(id));
}

QList<QAction*> CommandRouter::Actions(int id) const
{
    QList<QAction*> found;
    for (const auto& [action, actionId] : m_actions) {
        if (action && actionId == id)
            found << action;
    }
    return found;
}

void CommandRouter::Refresh()
{
    // Cleared first, so that a timer already waiting finds nothing to do: after ScheduleRefresh
    // and then Execute, one refresh runs, not two.
    m_refreshPending = false;
    // Actions are owned elsewhere and may be gone by now; their entries must go before apply uses
    // the pointers.
    m_actions.removeIf([](const auto& entry) { return entry.first.isNull(); });
    // One query per command, however many menus and bars show it.
    QHash<int, CommandTarget::State> answers;
    for (const auto& [action, id] : m_actions) {
        auto it = answers.find(id);
        if (it == answers.end())
            it = answers.insert(id, Query(id));
        apply(action, id, *it);
    }
    Q_EMIT refreshed();
}

void CommandRouter::ScheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            Refresh();
    });
}

void CommandRouter::apply(QAction* action, int /*id*/, const CommandTarget::State& state) const
{
    action->setEnabled(state.enabled);
    // A checked state counts as checkable even if the target did not say so.
    const bool checkable = state.checkable || state.checked;
    action->setCheckable(checkable);
    if (checkable)
        action->setChecked(state.checked);
    const QString text = state.text.isEmpty() ? action->property(kTableText).toString() : state.text;
    if (action->text() != text)
        action->setText(text);
}
