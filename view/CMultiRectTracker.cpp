/*
 * Draws the selection handles and finds what the mouse is over, using one geometry for both.
 * HasHandle() decides which squares a rectangle shows and HandleRect() places them; Draw() and
 * HitTestRect() both go through this pair, so a change there moves the picture and the grab area
 * together. HitTest() and CursorAt() ask HitTestRect() about the elements in turn and stop at the
 * first hit. The selection list itself stays in the document, while the last hit element is kept
 * here.
 */
#include "view/CMultiRectTracker.h"

#include "document/CQuindleDoc.h"

#include <QPainter>

namespace {

constexpr QRgb kHandleColor = 0xFF000000;
constexpr QRgb kLockedHandleColor = 0xFFFF0000;
// A middle handle needs the edge to be longer than three handles and this.
constexpr int kMiddleHandleRoom = 4;

} // namespace

CMultiRectTracker::CMultiRectTracker(CQuindleDoc& doc) : m_doc(doc) {}

void CMultiRectTracker::Add(const ElementPtr& element)
{
    m_doc.Track(element);
    m_lastHit = element;
}

// Empties the document's list only; LastHit() still gives the element it gave before.
void CMultiRectTracker::RemoveAll()
{
    m_doc.ClearTracker();
}

const QList<ElementPtr>& CMultiRectTracker::Elements() const
{
    return m_doc.TrackerElements();
}

// An earlier element's body wins over a later element's handle where they overlap. A miss leaves
// the last hit element as it was.
int CMultiRectTracker::HitTest(QPoint pixel, const ViewMapping& mapping)
{
    for (const ElementPtr& e : Elements()) {
        const CardRect r = e->GetRect();
        const int hit = HitTestRect(r, mapping.CardToScreen(r), pixel, mapping);
        if (hit != HitNothing) {
            m_lastHit = e;
            return hit;
        }
    }
    return HitNothing;
}

// The same search as HitTest(), but without touching the last hit element, so asking for a cursor
// does not change what LastHit() gives.
std::optional<Qt::CursorShape> CMultiRectTracker::CursorAt(QPoint pixel, const ViewMapping& mapping) const
{
    for (const ElementPtr& e : Elements()) {
        const CardRect r = e->GetRect();
        const int hit = HitTestRect(r, mapping.CardToScreen(r), pixel, mapping);
        if (hit != HitNothing)
            return CursorFor(hit);
    }
    return std::nullopt;
}

void CMultiRectTracker::Draw(QPainter& painter, const ViewMapping& mapping) const
{
    painter.save();
    // The rectangles below are already mapped to pixels; a transform left on the painter would map
    // them a second time.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen would add its outline and make each square a pixel wider and taller than the hit test
    // assumes.
    painter.setPen(Qt::NoPen);
    for (const ElementPtr& e : Elements()) {
        const PixelRect r = mapping.CardToScreen(e->GetRect());
        painter.setBrush(QColor::fromRgba(e->m_locked != 0 ? kLockedHandleColor : kHandleColor));
        // Relies on the handle codes running without a gap from HitTopLeft (0) to HitLeft (7);
        // HitMiddle (8) has no square.
        for (int h = HitTopLeft; h <= HitLeft; ++h) {
            if (!HasHandle(r, h, kHandleSize))
                continue;
            const CardRect s = HandleRect(r, h, kHandleSize);
            painter.drawRect(QRect(s.left, s.top, s.Width(), s.Height()));
        }
    }
    painter.restore();
}

bool CMultiRectTracker::HasHandle(const CardRect& rect, int handle, int handleSize)
{
    switch (handle) {
    case HitTopLeft:
    case HitTopRight:
    case HitBottomRight:
    case HitBottomLeft:
        return true;
    case HitTop:
    case HitBottom:
        // With 5 pixel handles a width of 20 leaves 5 and shows the handle, while 19 leaves 4 and
        // does not.
        return rect.Width() - 3 * handleSize > kMiddleHandleRoom;
    case HitLeft:
    case HitRight:
        return rect.Height() - 3 * handleSize > kMiddleHandleRoom;
    default:
        return false;
    }
}

// For a rectangle from 100 to 200 across and handle size 5, the grown one runs from 96 to 204. The
// left squares then span 96 to 101, the middle ones 147 to 152 and the right ones 199 to 204. An
// unknown handle code gives a default CardRect.
CardRect CMultiRectTracker::HandleRect(const CardRect& rect, int handle, int handleSize)
{
    const CardRect g = rect.Normalized().Inflated(handleSize - 1, handleSize - 1);
    const int midX = g.left + (g.Width() - handleSize) / 2;
    const int midY = g.top + (g.Height() - handleSize) / 2;
    const int farX = g.right - handleSize;
    const int farY = g.bottom - handleSize;
    QPoint at;
    switch (handle) {
    case HitTopLeft:
        at = QPoint(g.left, g.top);
        break;
    case HitTopRight:
        at = QPoint(farX, g.top);
        break;
    case HitBottomRight:
        at = QPoint(farX, farY);
        break;
    case HitBottomLeft:
        at = QPoint(g.left, farY);
        break;
    case HitTop:
        at = QPoint(midX, g.top);
        break;
    case HitRight:
        at = QPoint(farX, midY);
        break;
    case HitBottom:
        at = QPoint(midX, farY);
        break;
    case HitLeft:
        at = QPoint(g.left, midY);
        break;
    default:
        return CardRect();
    }
    return CardRect(at.x(), at.y(), at.x() + handleSize, at.y() + handleSize);
}

int CMultiRectTracker::HitTestRect(const CardRect& card, const PixelRect& pixels, QPoint pixel,
                                   const ViewMapping& mapping)
{
    // The handles are drawn in pixels around the element as it shows, so
    // they are hit there too: in card units they would shrink with the zoom
    // (to a pixel at 25 %) while they are drawn 5 pixels square.
    const PixelRect shown = pixels.Normalized();
    // Handles are tried before the body, since they reach slightly into it. Where grace areas
    // overlap on a small element the lowest code wins, so corners go before middles. A square of 5
    // with 2 of grace on each side takes the mouse over 9 pixels.
    for (int h = HitTopLeft; h <= HitLeft; ++h) {
        if (HasHandle(shown, h, kHandleSize) &&
            HandleRect(shown, h, kHandleSize).Inflated(kHandleGrace, kHandleGrace).Contains(pixel))
            return h;
    }
    // The body, unlike the handles, is tested in card units.
    return card.Normalized().Contains(mapping.ScreenToCard(pixel)) ? HitMiddle : HitNothing;
}

Qt::CursorShape CMultiRectTracker::CursorFor(int hit)
{
    switch (hit) {
    case HitTopLeft:
    case HitBottomRight:
        return Qt::SizeFDiagCursor;
    case HitTopRight:
    case HitBottomLeft:
        return Qt::SizeBDiagCursor;
    case HitTop:
    case HitBottom:
        return Qt::SizeVerCursor;
    case HitRight:
    case HitLeft:
        return Qt::SizeHorCursor;
    case HitMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
