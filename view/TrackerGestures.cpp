/*
 * Drives mouse drags on the page: shifting the outlines of several elements, resizing one
 * rectangle, or spanning a band. Move only updates the gesture's own state and PaintOverlay draws
 * that state through XorFrame, so the document stays untouched until Release. Release first runs
 * Move with the final pixel, so that position counts even without a move before it. The move and
 * handle gestures then pass their result to CardEditing, while the band changes nothing and is
 * read through Ran and Band.
 */
#include "view/TrackerGestures.h"

#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "view/CMultiRectTracker.h"

#include <QPainter>
#include <algorithm>

void TrackerGesture::XorFrame(QPainter& painter, const PixelRect& rect)
{
    const PixelRect r = rect.Normalized();
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    painter.save();
    // The rectangle is already in pixels, so a transform left on the painter must not apply again.
    // Inverting with white undoes itself when repeated, which needs hard pixel edges and hence no
    // antialiasing.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Four non-overlapping strips, so no pixel is inverted twice.
    const int w = r.Width();
    const int h = r.Height();
    painter.drawRect(QRect(r.left, r.top, w, 1));
    // A frame 10 wide and 5 high gets two rows of 10 pixels and two sides of 3 between them. At
    // height 1 the bottom row would be the top one again and invert it back.
    if (h > 1)
        painter.drawRect(QRect(r.left, r.bottom - 1, w, 1));
    if (h > 2) {
        painter.drawRect(QRect(r.left, r.top + 1, 1, h - 2));
        if (w > 1)
            painter.drawRect(QRect(r.right - 1, r.top + 1, 1, h - 2));
    }
    painter.restore();
}

// --- move

MoveGesture::MoveGesture(CQuindleDoc& doc, QList<ElementPtr> elements, QPoint pressPixel,
                         MappingSource mapping)
    : m_doc(doc), m_elements(std::move(elements)), m_press(pressPixel), m_last(pressPixel),
      m_mapping(std::move(mapping))
{
    // Calls the member, because the constructor's parameter has been moved from by now.
    const ViewMapping map = m_mapping();
    for (const ElementPtr& e : m_elements)
        m_saved.append(map.CardToScreen(e->GetRect()));
}

void MoveGesture::Move(QPoint pixel)
{
    // A release on the press pixel is no movement, so a plain click leaves m_moved false and the
    // document alone.
    if (pixel == m_last)
        return;
    const QPoint d = pixel - m_last;
    for (PixelRect& r : m_saved)
        r = r.Offset(d.x(), d.y());
    m_last = pixel;
    m_moved = true;
}

bool MoveGesture::Release(QPoint pixel)
{
    Move(pixel);
    if (!m_moved)
        return false;
    // The distance is converted once for all: converting each rectangle's
    // pixels back would round its size by a unit or so at every move.
    const ViewMapping map = m_mapping();
    // Measured from the press, without the scroll: at 100 percent and 96 dpi, 48 pixels become 50
    // card units.
    const QPoint moved = m_last - m_press;
    const int dx = map.PixelsToCard(moved.x());
    const int dy = map.PixelsToCard(moved.y());
    return CardEditing::MoveElements(m_doc, m_elements, dx, dy);
}

void MoveGesture::PaintOverlay(QPainter& painter) const
{
    for (const PixelRect& r : m_saved)
        XorFrame(painter, r);
}

// --- handle

HandleGesture::HandleGesture(CQuindleDoc& doc, ElementPtr element, int handle, QPoint pressPixel,
                             MappingSource mapping)
    : m_doc(doc), m_element(std::move(element)), m_handle(handle), m_mapping(std::move(mapping))
{
    m_start = m_element->GetRect();
    m_rect = m_start;
    m_pressCard = m_mapping().ScreenToCard(pressPixel);
}

bool HandleGesture::KeepsRatio(const CElement& element, Qt::KeyboardModifiers modifiers)
{
    const bool picture = element.m_kind == Kind::Picture || element.m_kind == Kind::Background;
    return picture != modifiers.testFlag(Qt::ShiftModifier);
}

CardRect HandleGesture::Dragged(const CardRect& start, int handle, QPoint delta, bool keepRatio)
{
    using T = CMultiRectTracker;
    const int min = T::kMinimumSize;
    CardRect r = start;
    // A corner handle sets two of these flags and a side handle one; the edges whose flag is false
    // keep their start values.
    const bool left = handle == T::HitTopLeft || handle == T::HitBottomLeft || handle == T::HitLeft;
    const bool right = handle == T::HitTopRight || handle == T::HitBottomRight || handle == T::HitRight;
    const bool top = handle == T::HitTopLeft || handle == T::HitTopRight || handle == T::HitTop;
    const bool bottom = handle == T::HitBottomLeft || handle == T::HitBottomRight || handle == T::HitBottom;
    const int w0 = start.right - start.left;
    const int h0 = start.bottom - start.top;
    // The size tests keep the divisions below from dividing by zero; an empty rectangle takes the
    // edge-by-edge way instead.
    if (keepRatio && (left || right) && (top || bottom) && w0 > 0 && h0 > 0) {
        // The corner follows the mouse along the axis it moved further on;
        // the other side follows the proportions.
        const double w = w0 + (right ? delta.x() : -delta.x());
        const double h = h0 + (bottom ? delta.y() : -delta.y());
        const double byWidth = w / w0;
        const double byHeight = h / h0;
        // A 200 x 100 rectangle dragged at its bottom right by (20, 30) gives ratios 1.1 and 1.3;
        // 1.3 is further from 1, so the result is 260 x 130.
        const double leading = std::abs(byWidth - 1) >= std::abs(byHeight - 1) ? byWidth : byHeight;
        // Both sides share one lower limit, so the shorter side stops the shrinking for both. It
        // also replaces the negative ratio of a mouse dragged past the opposite corner.
        const double scale = std::max({leading, double(min) / w0, double(min) / h0});
        const int width = std::max(min, int(std::lround(w0 * scale)));
        const int height = std::max(min, int(std::lround(h0 * scale)));
        if (right)
            r.right = start.left + width;
        else
            r.left = start.right - width;
        if (bottom)
            r.bottom = start.top + height;
        else
            r.top = start.bottom - height;
        return r;
    }
    // Each edge is held back by the opposite start edge. A start rectangle below the minimum size
    // grows to it along the dragged axis, even for a zero delta.
    if (left)
        r.left = std::min(start.left + delta.x(), start.right - min);
    if (right)
        r.right = std::max(start.right + delta.x(), start.left + min);
    if (top)
        r.top = std::min(start.top + delta.y(), start.bottom - min);
    if (bottom)
        r.bottom = std::max(start.bottom + delta.y(), start.top + min);
    return r;
}

void HandleGesture::Move(QPoint pixel)
{
    // Computed from m_start each time, not from the last m_rect, so rounding and limits do not add
    // up over many moves.
    m_rect = Dragged(m_start, m_handle, m_mapping().ScreenToCard(pixel) - m_pressCard,
                     KeepsRatio(*m_element, m_modifiers));
}

bool HandleGesture::Release(QPoint pixel)
{
    Move(pixel);
    const bool changed = !(m_rect == m_start);
    CardEditing::ResizeElement(m_doc, m_element, m_rect);
    return changed;
}

void HandleGesture::PaintOverlay(QPainter& painter) const
{
    // Converted at every paint, so the outline fits the mapping of that moment.
    XorFrame(painter, m_mapping().CardToScreen(m_rect));
}

// --- rubber band

void RubberBand::Move(QPoint pixel)
{
    if (pixel != m_current)
        m_moved = true;
    m_current = pixel;
}

bool RubberBand::Release(QPoint pixel)
{
    Move(pixel);
    return false;
}

PixelRect RubberBand::Band() const
{
    return PixelRect(m_press.x(), m_press.y(), m_current.x(), m_current.y()).Normalized();
}

bool RubberBand::Ran() const
{
    const PixelRect b = Band();
    // A purely horizontal or vertical drag has a band of zero height or width and does not count.
    return m_moved && b.Width() > 0 && b.Height() > 0;
}

void RubberBand::PaintOverlay(QPainter& painter) const
{
    XorFrame(painter, Band());
}
