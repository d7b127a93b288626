#pragma once

#include <QString>

// One link of the command route. A command (a menu item, toolbar button or
// accelerator, by its number) goes to the active view, then its document,
// the card window, the main window and the application, and stops at the
// first target that handles it. Before a menu opens and after every command
// and change, each action asks the same route for its state.
class CommandTarget
{
public:
    struct State
    {
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
        QString text; // empty: keep the menu's own text
    };

    virtual ~CommandTarget() = default;

    // Runs the command; false when this target does not handle it.
    virtual bool OnCommand(int id) = 0;
    // Fills the command's state; false when this target does not handle it.
    virtual bool OnUpdateCommand(int id, State& state) = 0;
};
