/*
 * Hands the placed rectangle to the base class as a closed path, ready to draw.
 */
#include "elements/CRectangle.h"

#include "elements/PathBuilder.h"

CRectangle::CRectangle()
{
    m_kind = Kind::Rectangle;
}

CRectangle::CRectangle(QPoint a, QPoint b) : CElement(Kind::Rectangle, a, b) {}

QPainterPath CRectangle::OutlinePath(const QRectF& r) const
{
    QPainterPath path;
    path.addRect(r);
    return path;
}
