// The edit commands on the selection: delete, select all, undo and redo,
// stacking order, locking, alignment, sizing, centring, rotation, text style.
#include "document/CQuindleDoc.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"

#include <algorithm>

namespace {

// Where the searches for the smallest edge start.
constexpr int kEdgeSearchStart = 9999;

// Background pictures are elements in the same list as the rest. Select All passes them over, and
// moves towards the back keep them at the head.
bool isBackground(const ElementPtr& e)
{
    return e->m_kind == Kind::Background;
}

} // namespace

void CQuindleView::DeleteSelection()
{
    // Leaving before the snapshot keeps an empty selection from adding an undo step that changes
    // nothing.
    if (m_doc.m_selection.isEmpty())
        return;
    m_doc.PushUndoSnapshot();
    for (const ElementPtr& e : m_doc.m_selection) {
        // A locked element stays on the card; it is only deselected.
        if (e->m_locked == 0)
            m_doc.m_elements.removeAll(e);
    }
    // The selection is emptied only after the loop, which is still walking it.
    m_doc.ClearSelection();
    ShowInPanel(nullptr, false);
    Changed(true);
}

void CQuindleView::SelectAll()
{
    m_doc.ClearSelection();
    for (const ElementPtr& e : m_doc.m_elements) {
        // The element list holds the elements of all sections, so those outside the current one
        // have to be skipped.
        if (e->m_section != m_doc.m_currentSection || isBackground(e))
            continue;
        // Prepending keeps the newest addition at the head: elements A, B, C give the selection C,
        // B, A. The tail, here A, is what SameSize takes as its reference.
        m_doc.m_selection.prepend(e);
        m_tracker.Add(e);
    }
    Changed(false);
}

void CQuindleView::UndoRedo(bool undo)
{
    // The selection goes before the step is taken, so an element that the undo or redo takes off
    // the card does not stay selected. The panel is emptied below for the same reason.
    m_doc.m_selection.clear();
    if (undo)
        m_doc.Undo();
    else
        m_doc.Redo();
    ShowInPanel(nullptr, false);
    Changed(true);
}

void CQuindleView::BackgroundsToHead()
{
    // The loop walks a copy because it removes from and prepends to the real list on the way.
    const QList<ElementPtr> walk = m_doc.m_elements;
    for (const ElementPtr& e : walk) {
        if (isBackground(e)) {
            m_doc.m_elements.removeOne(e);
            m_doc.m_elements.prepend(e);
        }
    }
}

void CQuindleView::MoveToFront()
{
    // Stacking commands work on exactly one element; with none or several they leave the card and
    // the undo steps alone.
    if (m_doc.SelectedCount() != 1)
        return;
    const ElementPtr e = m_doc.m_selection.first();
    m_doc.PushUndoSnapshot();
    m_doc.m_elements.removeOne(e);
    // The end of the list is the top of the stack, the head is the bottom.
    m_doc.m_elements.append(e);
    Changed(true);
}

void CQuindleView::MoveToBack()
{
    if (m_doc.SelectedCount() != 1)
        return;
    const ElementPtr e = m_doc.m_selection.first();
    m_doc.PushUndoSnapshot();
    m_doc.m_elements.removeOne(e);
    // The element may pass below a background for a moment: with a background P, moving B back in
    // P, A, B gives B, P, A, and BackgroundsToHead turns that into P, B, A.
    m_doc.m_elements.prepend(e);
    // Background pictures always stay under everything.
    BackgroundsToHead();
    Changed(true);
}

void CQuindleView::OneStep(bool front)
{
    if (m_doc.SelectedCount() != 1)
        return;
    const qsizetype i = m_doc.m_elements.indexOf(m_doc.m_selection.first());
    if (i < 0)
        return;
    const qsizetype j = front ? i + 1 : i - 1;
    // An element already at the end it is moving towards has no neighbour to swap with, and
    // returning here avoids an empty undo step.
    if (j < 0 || j >= m_doc.m_elements.size())
        return;
    m_doc.PushUndoSnapshot();
    m_doc.m_elements.swapItemsAt(i, j);
    if (!front)
        BackgroundsToHead();
    Changed(true);
}

// Locking is not stored in card files, so it leaves the card unmodified and
// is not an undo step.
void CQuindleView::SetLocked(bool all, bool locked)
{
    for (const ElementPtr& e : all ? m_doc.m_elements : m_doc.m_selection)
        e->m_locked = locked ? 1 : 0;
    Changed(false);
}

void CQuindleView::GroupAlign(int id)
{
    const QList<ElementPtr>& sel = m_doc.m_selection;
    if (sel.size() < 2)
        return;
    m_doc.PushUndoSnapshot();
    // The minimums start high and the maximums at zero, so the first box normally replaces them
    // all. This relies on coordinates lying between 0 and 9999.
    int minLeft = kEdgeSearchStart, minTop = kEdgeSearchStart, maxRight = 0, maxBottom = 0;
    CardRect united;
    for (const ElementPtr& e : sel) {
        const CardRect r = e->GetRect();
        minLeft = std::min(minLeft, r.left);
        minTop = std::min(minTop, r.top);
        maxRight = std::max(maxRight, r.right);
        maxBottom = std::max(maxBottom, r.bottom);
        united = united.United(r);
    }
    // Moving waits for a second pass, since the edges must be measured from all boxes before the
    // first one changes place.
    for (const ElementPtr& e : sel) {
        const CardRect r = e->GetRect();
        const int w = r.Width();
        const int h = r.Height();
        CardRect to = r;
        switch (id) {
        case Cmd::AlignLeft:
            to = CardRect(minLeft, r.top, minLeft + w, r.bottom);
            break;
        case Cmd::AlignRight:
            to = CardRect(maxRight - w, r.top, maxRight, r.bottom);
            break;
        case Cmd::AlignCenter: {
            // Half the width is taken off the middle of the common box: for a box from 100 to 300
            // and a width of 50, left is 200 - 25 = 175 and right is 225.
            const int left = (united.left + united.right) / 2 - w / 2;
            to = CardRect(left, r.top, left + w, r.bottom);
            break;
        }
        case Cmd::AlignTop:
            to = CardRect(r.left, minTop, r.right, minTop + h);
            break;
        case Cmd::AlignBottom:
            to = CardRect(r.left, maxBottom - h, r.right, maxBottom);
            break;
        case Cmd::AlignMiddle: {
            const int top = (united.top + united.bottom) / 2 - h / 2;
            to = CardRect(r.left, top, r.right, top + h);
            break;
        }
        default:
            break;
        }
        e->MoveTo(to);
    }
    // The new places are part of the card and must be saved.
    Changed(true);
}

void CQuindleView::SameSize(bool width, bool height)
{
    const QList<ElementPtr>& sel = m_doc.m_selection;
    if (sel.size() < 2)
        return;
    m_doc.PushUndoSnapshot();
    // The reference is the element selected first: the tail of the list.
    const CardRect ref = sel.last()->GetRect();
    for (const ElementPtr& e : sel) {
        CardRect r = e->GetRect();
        // The left and top edges stay put and only the far edges move: with a reference 80 wide, a
        // box starting at 20 ends at 100.
        if (width)
            r.right = r.left + ref.Width();
        if (height)
            r.bottom = r.top + ref.Height();
        e->MoveTo(r);
    }
    Changed(true);
}

void CQuindleView::CenterOnPage(bool horizontally, bool vertically)
{
    if (m_doc.m_selection.isEmpty())
        return;
    m_doc.PushUndoSnapshot();
    const int margin = CQuindleDoc::kPageMargin;
    for (const ElementPtr& e : m_doc.m_selection) {
        const CardRect r = e->GetRect();
        // The margin is added because the page starts at that offset in card coordinates. With a
        // section 400 wide, a box 100 wide and a margin of 50, left is 200 - 50 + 50 = 200. Each
        // element is centred by itself, so several end up sharing the same middle.
        const int left = horizontally ? m_doc.SectionWidth() / 2 - r.Width() / 2 + margin : r.left;
        const int top = vertically ? m_doc.SectionHeight() / 2 - r.Height() / 2 + margin : r.top;
        e->MoveTo(CardRect(left, top, left + r.Width(), top + r.Height()));
    }
    Changed(true);
}

void CQuindleView::Rotate(int step)
{
    if (m_doc.m_selection.isEmpty())
        return;
    m_doc.PushUndoSnapshot();
    for (const ElementPtr& e : m_doc.m_selection) {
        // For example, 315 + 45 stays at 360, and the next step gives 405, which wraps to 45; the
        // other way, -405 becomes -45.
        int r = e->m_rotation + step;
        // Only a turn past a whole circle wraps: -360 and 360 stay.
        if (r < -360)
            r += 360;
        if (r > 360)
            r -= 360;
        e->m_rotation = r;
    }
    Changed(true);
}

ElementPtr CQuindleView::FirstSelectedText() const
{
    // The search runs from the head, so among several texts the one added to the selection last is
    // found.
    for (const ElementPtr& e : m_doc.m_selection) {
        if (dynamic_cast<CText*>(e.get()))
            return e;
    }
    return nullptr;
}

void CQuindleView::ToggleTextStyle(int id)
{
    if (!FirstSelectedText())
        return;
    m_doc.PushUndoSnapshot();
    for (const ElementPtr& e : m_doc.m_selection) {
        if (!dynamic_cast<CText*>(e.get()))
            continue;
        // Each text is switched from its own state, so a bold and a normal one selected together
        // trade styles. An id that is neither Bold nor Italic is taken as Underline.
        LogFont& f = e->m_font;
        if (id == Cmd::Bold)
            f.weight = f.weight == LogFont::kBold ? LogFont::kNormal : LogFont::kBold;
        else if (id == Cmd::Italic)
            f.italic = f.italic != 0 ? 0 : 1;
        else
            f.underline = f.underline != 0 ? 0 : 1;
    }
    Changed(true);
}
