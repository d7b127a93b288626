/*
 * Answers the drawing-tool, edit, arrange and background commands for one card document. OnCommand
 * carries out the tool choices and the background removal, while OnUpdateCommand fills in how a
 * command looks at the moment. Both try the tool table first; the link between them is the
 * document's m_drawingTool, which OnCommand writes and the update compares to set the check mark.
 * Other ids get their state from the selection count, the presence of elements or the undo state.
 * A false return means the id was not handled here, so cut or align, for example, gets its state
 * here but is not executed here.
 */
#include "view/DocumentCommands.h"

#include "document/CQuindleDoc.h"
#include "elements/ElementKind.h"
#include "resources/CommandIds.h"

namespace {

struct ToolCommand
{
    int command;
    int tool;
};

constexpr ToolCommand kToolCommands[] = {
    {Cmd::ToolPointer, Kind::Pointer},
    {Cmd::ToolLine, Kind::Line},
    {Cmd::ToolRectangle, Kind::Rectangle},
    {Cmd::ToolEllipse, Kind::Circle},
    {Cmd::ToolDiamond, Kind::Rhombus},
    {Cmd::ToolRoundRect, Kind::RectRound},
    {Cmd::ToolTriangle, Kind::Triangle},
    {Cmd::ToolFreehand, Kind::FreehandLine},
    {Cmd::ToolText, Kind::Text},
    {Cmd::ToolClosedCurve, Kind::ClosedCurve},
    {Cmd::ToolCalloutLeft, Kind::CalloutBL},
    {Cmd::ToolCalloutRight, Kind::CalloutBR},
    {Cmd::ToolHeart, Kind::Heart},
    {Cmd::ToolSmile, Kind::Smile},
    {Cmd::ToolStar, Kind::Star},
    {Cmd::ToolExplosion, Kind::Explosion},
    {Cmd::ToolMoon, Kind::Moon},
    {Cmd::ToolArrow, Kind::Arrow},
    {Cmd::ToolSun, Kind::Sun},
};

} // namespace

// Searches the table from the top. Both command methods use the result as their test too, so a
// tool whose kind is 0 could not be served by this table.
int DocumentCommands::ToolOfCommand(int id)
{
    for (const ToolCommand& t : kToolCommands) {
        if (t.command == id)
            return t.tool;
    }
    return 0;
}

bool DocumentCommands::OnCommand(int id)
{
    if (const int tool = ToolOfCommand(id)) {
        m_doc.m_drawingTool = quint16(tool);
        return true;
    }
    if (id == Cmd::RemoveBackground) {
        m_doc.RemoveBackground();
        return true;
    }
    // The picture import (32787) and the background picture (160) are not
    // here yet: their update below keeps them disabled.
    return false;
}

bool DocumentCommands::OnUpdateCommand(int id, State& state)
{
    if (const int tool = ToolOfCommand(id)) {
        state.enabled = true;
        state.checkable = true;
        state.checked = m_doc.m_drawingTool == tool;
        return true;
    }
    // Counted only after the tool commands have returned, since their state does not depend on the
    // selection.
    const int selected = m_doc.SelectedCount();
    const bool hasElements = !m_doc.m_elements.isEmpty();
    switch (id) {
    case Cmd::InsertPicture:
        state.enabled = false;
        state.checkable = true;
        state.checked = m_doc.m_drawingTool == Kind::Picture;
        return true;
    case Cmd::EditUndo:
        state.enabled = m_doc.CanUndo();
        return true;
    case Cmd::EditRedo:
        state.enabled = m_doc.CanRedo();
        return true;
    case Cmd::EditCut:
    case Cmd::EditCopy:
    case Cmd::ClearSelection:
    case Cmd::DuplicateSelection:
        state.enabled = selected != 0;
        return true;
    case Cmd::SelectAll:
    case Cmd::LockAll:
    case Cmd::UnlockAll:
        state.enabled = hasElements;
        return true;
    case Cmd::AlignLeft:
    case Cmd::AlignRight:
    case Cmd::AlignCenter:
    case Cmd::AlignTop:
    case Cmd::AlignBottom:
    case Cmd::AlignMiddle:
    case Cmd::SameWidth:
    case Cmd::SameHeight:
    case Cmd::SameSize:
        // These commands relate elements to one another, so a single selected element leaves them
        // disabled.
        state.enabled = selected >= 2;
        return true;
    case Cmd::MoveToFront:
    case Cmd::MoveToBack:
    case Cmd::OneStepFront:
    case Cmd::OneStepBack:
    case Cmd::Properties:
        // Exactly one: with two elements selected these are disabled, while Lock or the rotations
        // below stay enabled.
        state.enabled = selected == 1;
        return true;
    case Cmd::Lock:
    case Cmd::Unlock:
    case Cmd::RotateClockwise:
    case Cmd::RotateAntiClockwise:
    case Cmd::CenterHorizontally:
    case Cmd::CenterVertically:
    case Cmd::CenterBoth:
        state.enabled = selected >= 1;
        return true;
    case Cmd::SelectBackground:
        state.text = m_doc.SelectBackgroundText();
        state.enabled = false;
        return true;
    case Cmd::RemoveBackground:
        state.enabled = m_doc.HasBackgroundPicture();
        // The text is set only together with the enabled state; otherwise the caller's state.text
        // stays as it came in.
        if (state.enabled)
            state.text = QStringLiteral("Remove Background");
        return true;
    default:
        return false;
    }
}
