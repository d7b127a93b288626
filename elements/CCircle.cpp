/*
 * Outlines an ellipse inscribed in the given rectangle, a circle when that is square.
 */
#include "elements/CCircle.h"

#include "elements/PathBuilder.h"

CCircle::CCircle()
{
    m_kind = Kind::Circle;
}

CCircle::CCircle(QPoint a, QPoint b) : CElement(Kind::Circle, a, b) {}

QPainterPath CCircle::OutlinePath(const QRectF& r) const
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}
