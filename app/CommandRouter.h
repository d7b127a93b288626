#pragma once

#include "platform/CommandTarget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;

// Sends commands down the route (active view, its document, the card window,
// the main window, the application) to the first target that handles them,
// and keeps every attached action's state in step with the route's answers.
//
// A target that runs a command also answers its update query (at least with
// "enabled"): the query decides whether the command can run at all, so a
// command no target answers is disabled and never runs. The first target
// that answers the query decides the state; the first whose OnCommand
// returns true runs it. The two may differ, as when the document enables a
// command that its view carries out.
class CommandRouter : public QObject
{
    Q_OBJECT

public:
    using Route = std::function<QList<CommandTarget*>()>;

    explicit CommandRouter(QObject* parent = nullptr);

    // The targets in route order, asked afresh for every command and query.
    void SetRoute(Route route);
    QList<CommandTarget*> Targets() const;

    // The route's answer for a command; handled tells whether any target
    // answered (when none did the state is disabled).
    CommandTarget::State Query(int id, bool* handled = nullptr) const;

    // Runs the command when the route enables it; any exception it throws
    // ends it with the error message. Every action is refreshed afterwards.
    // Returns true when a target ran it.
    bool Execute(int id);

    // The action runs its command when triggered and takes the command's state
    // on every refresh. Its own text is kept for the answers that give none.
    void Attach(QAction* action, int id);
    QList<QAction*> Actions(int id) const;

    // Refreshes every attached action now.
    void Refresh();
    // Refreshes once, when the event loop next runs; many requests in a row
    // cost one refresh.
    void ScheduleRefresh();

Q_SIGNALS:
    void refreshed();

private:
    void apply(QAction* action, int id, const CommandTarget::State& state) const;

    Route m_route;
    QList<QPair<QPointer<QAction>, int>> m_actions;
    bool m_refreshPending = false;
};
