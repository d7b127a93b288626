// Selecting, moving, resizing and drawing elements with the mouse.
#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardEditing.h"
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/ElementFactory.h"
#include "elements/PointListElement.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"
#include "view/CRulerView.h"
#include "view/SelectionRules.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <cstdlib>

namespace {

// What a click without dragging makes, by tool: the width (the height is 50
// unless the tool says otherwise).
struct ClickSize
{
    quint16 tool;
    int width;
    int height; // 0: keep what the vertical rule gave
};

constexpr ClickSize kClickSizes[] = {
    {Kind::Text, 135, 65},       {Kind::CalloutBL, 100, 0}, {Kind::CalloutBR, 100, 0},
    {Kind::Explosion, 150, 150}, {Kind::Moon, 100, 75},     {Kind::Star, 75, 75},
};
constexpr int kClickSize = 50;
// A drag this short counts as a click along its axis.
constexpr int kClickSlack = 2;

QPoint atLeastZero(QPoint p)
{
    return QPoint(std::max(0, p.x()), std::max(0, p.y()));
}

} // namespace

// --- events

void CQuindleView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        RunSilently([&] {
            if (m_gesture) {
                // The right button cancels a drag in progress.
                m_rightCancelledGesture = true;
                EndGesture(pixel, true);
                return;
            }
            m_rightCancelledGesture = false;
            m_rightClickOnElement = SelectionRules::PickUnderPoint(m_doc, ScreenToCard(pixel)) != nullptr;
        });
        return;
    }
    if (event->button() == Qt::LeftButton)
        RunSilently([&] { LeftPress(pixel, event->modifiers()); });
}

void CQuindleView::mouseMoveEvent(QMouseEvent* event)
{
    RunSilently([&] { MouseMoved(event->position().toPoint(), event->buttons(), event->modifiers()); });
}

void CQuindleView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        RunSilently([&] { LeftRelease(event->position().toPoint(), event->modifiers()); });
}

void CQuindleView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        RunSilently([&] { DoubleClick(event->position().toPoint()); });
}

void CQuindleView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_rightCancelledGesture) {
        m_rightCancelledGesture = false;
        return;
    }
    const int menu =
        m_doc.SelectedCount() > 0 && m_rightClickOnElement ? ViewHost::kElementMenu : ViewHost::kPageMenu;
    if (m_host)
        m_host->PopupContextMenu(menu, event->globalPos());
}

void CQuindleView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A drag ends without a change when the page loses the mouse and the
    // keyboard to another window.
    if (m_gesture && event->reason() != Qt::PopupFocusReason)
        RunSilently([&] { EndGesture(QPoint(), true); });
}

// --- left button

void CQuindleView::LeftPress(QPoint pixel, Qt::KeyboardModifiers modifiers)
{
    if (m_gesture)
        return;
    const QPoint card = ScreenToCard(pixel);
    m_dragStart = card;
    m_dragCurrent = card;
    const bool drawingTool = m_doc.m_drawingTool != Kind::Pointer;
    // A drawing tool keeps the mouse to itself until the release; the
    // rubber band and the move and resize drags then do not start.
    m_holdsMouse = drawingTool;
    m_drawing.reset();

    const int hit = m_tracker.HitTest(pixel, Mapping());
    if (hit == CMultiRectTracker::HitNothing) {
        if (!(modifiers & Qt::ControlModifier))
            m_tracker.RemoveAll();
        if (!drawingTool) {
            m_bandAdds = modifiers.testFlag(Qt::ControlModifier);
            m_gesture = std::make_unique<RubberBand>(pixel);
            viewport()->update();
            return;
        }
        PickByClick(card);
    } else if (hit != CMultiRectTracker::HitMiddle) {
        // A handle: only that element stays selected, and it is resized.
        const ElementPtr element = m_tracker.LastHit();
        m_tracker.RemoveAll();
        m_tracker.Add(element);
        if (!drawingTool) {
            m_gesture =
                std::make_unique<HandleGesture>(m_doc, element, hit, pixel, [this] { return Mapping(); });
            viewport()->update();
            return;
        }
    } else if (!drawingTool) {
        m_gesture =
            std::make_unique<MoveGesture>(m_doc, m_tracker.Elements(), pixel, [this] { return Mapping(); });
        viewport()->update();
        return;
    }
    FinishPress();
}

void CQuindleView::PickByClick(QPoint card)
{
    if (const ElementPtr choice = SelectionRules::PickByClick(m_doc, card))
        m_tracker.Add(choice);
}

// The end of a press: the selection list follows the tracker (in reverse,
// so its head is the element added last) and the panel shows the one
// selected element, or its empty page.
void CQuindleView::FinishPress()
{
    CardEditing::SelectTracked(m_doc);
    ShowInPanel(m_doc.SelectedCount() == 1 ? m_doc.FirstSelected() : nullptr, false);
    ShowSelectedSize();
    RefreshCommands();
}

void CQuindleView::ShowSelectedSize()
{
    if (m_doc.SelectedCount() != 1) {
        SetStatus(ViewHost::kPaneSize, ViewHost::kIdleSizeText);
        return;
    }
    // While a handle is dragged, the size it is making.
    const auto* handle = dynamic_cast<const HandleGesture*>(m_gesture.get());
    const CardRect r = handle ? handle->TrackedRect() : m_doc.FirstSelected()->GetRect();
    SetStatus(ViewHost::kPaneSize, QStringLiteral("Size:%1 x %2").arg(r.Width()).arg(r.Height()));
}

void CQuindleView::EndGesture(QPoint pixel, bool cancelled)
{
    std::unique_ptr<TrackerGesture> gesture = std::move(m_gesture);
    if (!gesture)
        return;
    if (cancelled) {
        gesture->Cancel();
    } else {
        // A move or a resize is its own edit of the card.
        gesture->Release(pixel);
        if (auto* band = dynamic_cast<RubberBand*>(gesture.get())) {
            if (band->Ran()) {
                const CardRect cards = Mapping().ScreenToCard(band->Band());
                for (const ElementPtr& e : SelectionRules::InBand(m_doc, cards)) {
                    // Drawn with Ctrl over a selection, the band adds what is
                    // not selected yet; an element is never selected twice.
                    if (!m_bandAdds || !m_tracker.Elements().contains(e))
                        m_tracker.Add(e);
                }
            } else {
                PickByClick(ScreenToCard(band->Press()));
            }
        }
    }
    FinishPress();
}

void CQuindleView::LeftRelease(QPoint pixel, Qt::KeyboardModifiers modifiers)
{
    ShowRulerMarks(pixel, true);
    if (m_gesture) {
        m_gesture->SetModifiers(modifiers);
        EndGesture(pixel, false);
        return;
    }
    m_dragCurrent = ScreenToCard(pixel);
    if (!(modifiers & Qt::ControlModifier) && m_holdsMouse)
        m_doc.ClearSelectionList();
    if (m_holdsMouse) {
        ApplyClickSize();
        switch (m_doc.m_drawingTool) {
        case Kind::Pointer:
        case Kind::FreehandLine:
            break;
        case Kind::ClosedCurve:
            if (m_drawing) {
                const auto& points = static_cast<PointListElement&>(*m_drawing).Points();
                if (!points.isEmpty())
                    m_drawing->AddPoint(points.first());
            }
            break;
        default:
            m_drawing = MakeElement(m_dragStart, m_dragCurrent);
            if (!m_drawing)
                ShowInPanel(nullptr, false);
            break;
        }
        if (m_drawing)
            CommitDrawnElement();
    }
    m_holdsMouse = false;
    m_drawing.reset();
    viewport()->update();
    m_doc.UpdateAllViews();
    RefreshCommands();
}

void CQuindleView::ApplyClickSize()
{
    if (std::abs(m_dragCurrent.y() - m_dragStart.y()) <= kClickSlack)
        m_dragCurrent.setY(m_dragStart.y() + kClickSize);
    if (std::abs(m_dragCurrent.x() - m_dragStart.x()) > kClickSlack)
        return;
    m_dragCurrent.setX(m_dragStart.x() + kClickSize);
    for (const ClickSize& c : kClickSizes) {
        if (c.tool != m_doc.m_drawingTool)
            continue;
        m_dragCurrent.setX(m_dragStart.x() + c.width);
        if (c.height != 0)
            m_dragCurrent.setY(m_dragStart.y() + c.height);
    }
}

// Elements are made only from a drag that starts or ends on the page, (50,
// 50) to (W + 50, H + 50): the whole page takes shapes, the desk around it
// none.
ElementPtr CQuindleView::MakeElement(QPoint a, QPoint b) const
{
    const QPoint p = atLeastZero(a);
    const QPoint q = atLeastZero(b);
    const CardRect page = m_doc.PageRect();
    if (!page.Contains(p) && !page.Contains(q))
        return nullptr;
    return ElementFactory::CreateForTool(m_doc.m_drawingTool, p, q);
}

void CQuindleView::CommitDrawnElement()
{
    const ElementPtr e = m_drawing;
    if (e->m_kind == Kind::Text)
        e->m_text = kNewTextLabel;
    if (m_shadowDefaultsSet) {
        e->m_shadowColor = ColorRef(m_shadowDefaults.shadowColor);
        e->m_shadowOpacity = m_shadowDefaults.shadowOpacity;
        e->m_shadowOffsetX = m_shadowDefaults.shadowOffsetX;
        e->m_shadowOffsetY = m_shadowDefaults.shadowOffsetY;
    }
    // A curve's rectangle is the box around its points.
    if (auto* curve = dynamic_cast<PointListElement*>(e.get()))
        e->m_rect = curve->PointBounds();
    CardEditing::AddDrawnElement(m_doc, e);
    ShowInPanel(e, true);
    m_drawing.reset();
}

// --- moving

void CQuindleView::MouseMoved(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    ShowRulerMarks(pixel, false);
    RefreshScrollOrigin();
    const QPoint card = ScreenToCard(pixel);
    SetStatus(ViewHost::kPanePosition, QStringLiteral("x,y:%1, %2")
                                           .arg(card.x() - CQuindleDoc::kPageMargin)
                                           .arg(card.y() - CQuindleDoc::kPageMargin));
    if (m_gesture) {
        m_gesture->SetModifiers(modifiers);
        m_gesture->Move(pixel);
        ShowSelectedSize();
        viewport()->update();
        return;
    }
    ShowSelectedSize();
    UpdateCursor(pixel);
    if (!(buttons & Qt::LeftButton) || !m_holdsMouse)
        return;

    m_dragStart = atLeastZero(m_dragStart);
    m_dragCurrent = atLeastZero(m_dragCurrent);
    const quint16 tool = m_doc.m_drawingTool;
    if (tool == Kind::FreehandLine || tool == Kind::ClosedCurve) {
        if (!m_drawing) {
            if (tool == Kind::FreehandLine)
                m_drawing = std::make_shared<CFreehandLine>(m_dragStart, m_dragCurrent);
            else
                m_drawing = std::make_shared<CClosedCurve>(m_dragStart, m_dragCurrent);
        }
        m_drawing->AddPoint(QPointF(card));
    } else {
        m_drawing.reset();
        m_dragCurrent = card;
        if (tool != Kind::Pointer)
            m_drawing = MakeElement(m_dragStart, m_dragCurrent);
    }
    m_dragCurrent = card;
    viewport()->update();
}

void CQuindleView::UpdateCursor(QPoint pixel)
{
    if (const auto shape = m_tracker.CursorAt(pixel, Mapping())) {
        viewport()->setCursor(*shape);
        return;
    }
    viewport()->setCursor(m_doc.m_drawingTool == Kind::Pointer ? Qt::ArrowCursor : Qt::CrossCursor);
}

void CQuindleView::ShowRulerMarks(QPoint pixel, bool final)
{
    if (m_hRuler)
        m_hRuler->ShowMark(pixel, final);
    if (m_vRuler)
        m_vRuler->ShowMark(pixel, final);
}

// --- double-click

void CQuindleView::DoubleClick(QPoint pixel)
{
    // The release that follows a double-click leaves the selection alone,
    // so that the panel the double-click opened edits the element it shows.
    m_holdsMouse = false;
    const ElementPtr e = SelectionRules::PickUnderPoint(m_doc, ScreenToCard(pixel));
    if (e && e->m_kind == Kind::Text) {
        OpenEditor(e);
    } else if (!e || e->m_kind == Kind::Background) {
        // The page's own settings: the Options, through the command route.
        if (m_host)
            m_host->ExecuteCommand(Cmd::Options);
    } else {
        // An undo step to come back to whatever the opened pages change.
        CardEdit opening(m_doc, CardEdit::Undo::Snapshot, CardEdit::Mark::Unmodified);
        ShowInPanel(e, true);
    }
    m_doc.UpdateAllViews();
    RefreshCommands();
}
