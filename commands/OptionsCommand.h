#pragma once

#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleView;

// Tools > Options... (and a double-click on the empty page): the grid, the
// inner border and the background colour of the section shown, the spell
// check as you type and how often changed cards are copied aside.
class OptionsCommand : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit OptionsCommand(CQuindleView& view);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Shows the "Options" sheet and takes what it says on OK.
    void Run();

private:
    CQuindleView& m_view;
};
