// The view's link of the command route: zoom, grid, and the edit commands,
// which the card carries out (CardEditing).
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"
#include "view/ViewZoom.h"

namespace {

// Each row ties a command id to the zoom it sets. OnCommand and OnUpdateCommand both search this
// one table, so a row added to it is carried out and enabled without another case in either
// switch.
struct ZoomCommand
{
    int id;
    float zoom;
};

// The factors are fractions of full size: 0.25 is 25 percent, 1.0 is 100 percent.
constexpr ZoomCommand kZoomCommands[] = {
    {Cmd::Zoom25, 0.25f}, {Cmd::Zoom50, 0.5f},  {Cmd::Zoom75, 0.75f}, {Cmd::Zoom100, 1.0f},
    {Cmd::Zoom150, 1.5f}, {Cmd::Zoom200, 2.0f}, {Cmd::Zoom300, 3.0f},
};

} // namespace

// The result says whether the id belongs to the view, not whether anything changed: Properties
// with two elements selected does nothing and still returns true. False leaves the id to the rest
// of the command route.
bool CQuindleView::OnCommand(int id)
{
    for (const ZoomCommand& z : kZoomCommands) {
        if (z.id == id) {
            SetZoomLevel(z.zoom);
            return true;
        }
    }
    // The edits go through RunGuarded, while the zoom and grid cases call the view directly. The
    // lambda's constant true lets each edit case run and claim its id in one statement.
    auto run = [](auto&& body) {
        RunGuarded(body);
        return true;
    };
    using namespace CardEditing;
    switch (id) {
    case Cmd::ZoomIn:
        SetZoomLevel(ViewZoom::ZoomIn(m_zoom));
        return true;
    case Cmd::ZoomOut:
        SetZoomLevel(ViewZoom::ZoomOut(m_zoom));
        return true;
    case Cmd::ZoomFitPage:
        FitTo(Fit::Page);
        return true;
    case Cmd::ZoomFitWidth:
        FitTo(Fit::Width);
        return true;
    case Cmd::Grid:
        ToggleGrid();
        return true;
    case Cmd::EditCopy:
        return run([this] { Copy(); });
    case Cmd::EditCut:
        // The copy must come first, since it is made from the selection that the deletion then
        // takes off the card.
        return run([this] {
            Copy();
            DeleteSelection(m_doc);
        });
    case Cmd::EditPaste:
        return run([this] { Paste(); });
    case Cmd::DuplicateSelection:
        // The duplicate travels through the system's clipboard and so replaces what was there.
        // Paste finds the element format that Copy has just put in and stops at it, so the picture
        // and text offered beside it do not come in as extra elements.
        return run([this] {
            Copy();
            Paste();
        });
    case Cmd::EditClear:
    // The Delete key arrives here as well, because keyPressEvent sends EditClear.
    case Cmd::ClearSelection:
        return run([this] { DeleteSelection(m_doc); });
    case Cmd::SelectAll:
        return run([this] { CardEditing::SelectAll(m_doc); });
    case Cmd::EditUndo:
        return run([this] { Undo(m_doc); });
    case Cmd::EditRedo:
        return run([this] { Redo(m_doc); });
    case Cmd::MoveToFront:
        return run([this] { MoveToFront(m_doc); });
    case Cmd::MoveToBack:
        return run([this] { MoveToBack(m_doc); });
    case Cmd::OneStepFront:
        return run([this] { OneStep(m_doc, true); });
    case Cmd::OneStepBack:
        return run([this] { OneStep(m_doc, false); });
    case Cmd::Lock:
        return run([this] { SetLocked(m_doc, LockScope::Selection, true); });
    case Cmd::Unlock:
        return run([this] { SetLocked(m_doc, LockScope::Selection, false); });
    case Cmd::LockAll:
        return run([this] { SetLocked(m_doc, LockScope::WholeCard, true); });
    case Cmd::UnlockAll:
        return run([this] { SetLocked(m_doc, LockScope::WholeCard, false); });
    case Cmd::AlignLeft:
        return run([this] { Align(m_doc, Edge::Left); });
    case Cmd::AlignRight:
        return run([this] { Align(m_doc, Edge::Right); });
    case Cmd::AlignCenter:
        return run([this] { Align(m_doc, Edge::Center); });
    case Cmd::AlignTop:
        return run([this] { Align(m_doc, Edge::Top); });
    case Cmd::AlignBottom:
        return run([this] { Align(m_doc, Edge::Bottom); });
    case Cmd::AlignMiddle:
        return run([this] { Align(m_doc, Edge::Middle); });
    case Cmd::SameWidth:
        // The two flags are width and height, in that order; for CenterOnPage below they are
        // horizontally and vertically.
        return run([this] { MakeSameSize(m_doc, true, false); });
    case Cmd::SameHeight:
        return run([this] { MakeSameSize(m_doc, false, true); });
    case Cmd::SameSize:
        return run([this] { MakeSameSize(m_doc, true, true); });
    case Cmd::CenterHorizontally:
        return run([this] { CenterOnPage(m_doc, true, false); });
    case Cmd::CenterVertically:
        return run([this] { CenterOnPage(m_doc, false, true); });
    case Cmd::CenterBoth:
        return run([this] { CenterOnPage(m_doc, true, true); });
    case Cmd::RotateClockwise:
        // Clockwise is the negative direction. A step is an eighth of a turn, so eight steps the
        // same way add up to 360.
        return run([this] { Rotate(m_doc, -45); });
    case Cmd::RotateAntiClockwise:
        return run([this] { Rotate(m_doc, 45); });
    case Cmd::Bold:
        return run([this] { ToggleTextStyle(m_doc, TextStyle::Bold); });
    case Cmd::Italic:
        return run([this] { ToggleTextStyle(m_doc, TextStyle::Italic); });
    case Cmd::Underline:
        return run([this] { ToggleTextStyle(m_doc, TextStyle::Underline); });
    case Cmd::Properties:
        return run([this] {
            // The pages show a single element, so with none or several selected the command does
            // nothing.
            if (m_doc.SelectedCount() == 1)
                ShowInPanel(m_doc.FirstSelected(), true);
        });
    default:
        return false;
    }
}

// The enabling of the edit commands is the document's (DocumentTarget());
// the view answers for its own commands and the few the document has no
// rule for.
bool CQuindleView::OnUpdateCommand(int id, State& state)
{
    // The fixed levels can be chosen at any time, the one already in use included.
    for (const ZoomCommand& z : kZoomCommands) {
        if (z.id == id) {
            state.enabled = true;
            return true;
        }
    }
    switch (id) {
    case Cmd::ZoomFitPage:
    case Cmd::ZoomFitWidth:
        state.enabled = true;
        return true;
    case Cmd::ZoomIn:
        // The comparison is strict, so the command goes grey on reaching the largest zoom; ZoomOut
        // does the same at the smallest.
        state.enabled = m_zoom < ViewZoom::kLargest;
        return true;
    case Cmd::ZoomOut:
        state.enabled = m_zoom > ViewZoom::kSmallest;
        return true;
    case Cmd::Grid:
        state.enabled = true;
        state.checkable = true;
        state.checked = m_grid.displayGrid != 0;
        return true;
    case Cmd::EditPaste:
    case Cmd::EditClear:
        // Neither the clipboard nor the selection is looked at here. Paste itself returns quietly
        // when the clipboard has nothing it can use.
        state.enabled = true;
        return true;
    case Cmd::Bold:
    case Cmd::Italic:
    case Cmd::Underline: {
        // The first selected text answers for the whole selection: if it is bold and a second one
        // is not, Bold shows as checked.
        const ElementPtr text = CardEditing::FirstSelectedText(m_doc);
        state.enabled = text != nullptr;
        state.checkable = true;
        // The test of text comes first because the pointer is null when no text is selected. Bold
        // means a weight of exactly 700; a weight of 600 shows unchecked.
        state.checked = text && (id == Cmd::Bold     ? text->m_font.weight == 700
                                 : id == Cmd::Italic ? text->m_font.italic != 0
                                                     : text->m_font.underline != 0);
        return true;
    }
    default:
        return false;
    }
}
