/*
 * Builds the outline clockwise from the left end of the top left corner, alternating corner arcs
 * and straight sides.
 */
#include "elements/CRectRound.h"

#include "elements/PathBuilder.h"

CRectRound::CRectRound()
{
    m_kind = Kind::RectRound;
}

CRectRound::CRectRound(QPoint a, QPoint b) : CElement(Kind::RectRound, a, b) {}

QPainterPath CRectRound::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Corner boxes of a sixth of the shorter side, never below 8 units.
    qreal d = (w + h) / 6;
    // For 120 by 60 units d goes from 30 to 20 to 10, so half is 5; for 30 by 30 it ends at 5 and
    // is raised to 8.
    if (d > w / 6)
        d = w / 6;
    if (d > h / 6)
        d = h / 6;
    if (d < 8)
        d = 8;
    const qreal half = d / 2;
    return PathBuilder()
        .Arc(QRectF(x, y, d, d), 180, 90)
        .Line({x + half, y}, {x + w - half, y})
        .Arc(QRectF(x + w - d, y, d, d), 270, 90)
        .Line({x + w, y + half}, {x + w, y + h - half})
        .Arc(QRectF(x + w - d, y + h - d, d, d), 0, 90)
        .Line({x + w - half, y + h}, {x + half, y + h})
        .Arc(QRectF(x, y + h - d, d, d), 90, 90)
        .Line({x, y + h - half}, {x, y + half})
        .Close();
}
