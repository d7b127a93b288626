#pragma once

#include "platform/CommandTarget.h"

class CQuindleDoc;

// The card's own link of the command route: the drawing tools (each sets the
// tool the next drag on the page makes, and is checked while it is set), the
// enabling of the edit commands the view carries out, and the background
// picture's commands.
class DocumentCommands : public CommandTarget
{
public:
    explicit DocumentCommands(CQuindleDoc& doc) : m_doc(doc) {}

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // The drawing tool a tool command sets; 0 for other commands.
    static int ToolOfCommand(int id);

private:
    CQuindleDoc& m_doc;
};
