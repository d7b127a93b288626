/*
 * Outlines the arrow as seven points in proportion to the rectangle, with grey starting colours.
 */
#include "elements/CShapeArrow.h"

#include "elements/PathBuilder.h"

CShapeArrow::CShapeArrow()
{
    m_kind = Kind::Arrow;
}

CShapeArrow::CShapeArrow(QPoint a, QPoint b) : CElement(Kind::Arrow, a, b)
{
    m_fillStyle = 1;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFC0C0C0;
    m_fillColor2 = 0xFFFF0000;
}

QPainterPath CShapeArrow::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // For 80 by 40 units the shaft runs from y 10 to 30, the head starts at x 60 and the tip is at
    // 80, 20.
    const QPointF pts[7] = {{x, y + h / 4},     {x + 3 * w / 4, y + h / 4}, {x + 3 * w / 4, y},
                            {x + w, y + h / 2}, {x + 3 * w / 4, y + h},     {x + 3 * w / 4, y + 3 * h / 4},
                            {x, y + 3 * h / 4}};
    return PathBuilder().Polygon(pts, 7).Close();
}
