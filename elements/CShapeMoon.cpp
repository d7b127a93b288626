/*
 * Outlines a crescent between two arcs that share their end points.
 */
#include "elements/CShapeMoon.h"

#include "elements/PathBuilder.h"

CShapeMoon::CShapeMoon()
{
    m_kind = Kind::Moon;
}

CShapeMoon::CShapeMoon(QPoint a, QPoint b) : CElement(Kind::Moon, a, b)
{
    m_fillStyle = 36;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFF8080FF;
}

QPainterPath CShapeMoon::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The outer arc runs from bottom to top by the left, the inner one back; both tips lie at x +
    // w / 2.
    return PathBuilder()
        .Arc(QRectF(x, y, w, h), 90, 180)
        .Arc(QRectF(x + 0.2 * w, y, 0.6 * w, h), -90, -180)
        .Close();
}
