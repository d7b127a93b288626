/*
 * Joins the midpoints of the rectangle's four sides.
 */
#include "elements/CRhombus.h"

#include "elements/PathBuilder.h"

CRhombus::CRhombus()
{
    m_kind = Kind::Rhombus;
}

CRhombus::CRhombus(QPoint a, QPoint b) : CElement(Kind::Rhombus, a, b) {}

QPainterPath CRhombus::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Top, left, bottom, right: neighbours must follow each other or the edges would cross.
    const QPointF pts[4] = {{x + w / 2, y}, {x, y + h / 2}, {x + w / 2, y + h}, {x + w, y + h / 2}};
    return PathBuilder().Polygon(pts, 4).Close();
}
