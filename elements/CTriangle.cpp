/*
 * Outlines an isosceles triangle that touches all four edges of its rectangle.
 */
#include "elements/CTriangle.h"

#include "elements/PathBuilder.h"

CTriangle::CTriangle()
{
    m_kind = Kind::Triangle;
}

CTriangle::CTriangle(QPoint a, QPoint b) : CElement(Kind::Triangle, a, b) {}

QPainterPath CTriangle::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // A rectangle 100 by 60 at the origin gives (50, 0), (0, 60), (100, 60).
    const QPointF pts[3] = {{x + w / 2, y}, {x, y + h}, {x + w, y + h}};
    return PathBuilder().Polygon(pts, 3).Close();
}
