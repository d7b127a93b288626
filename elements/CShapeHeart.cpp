/*
 * Outlines a heart from two arcs for the lobes and two mirrored curves for the sides.
 */
#include "elements/CShapeHeart.h"

#include "elements/PathBuilder.h"

CShapeHeart::CShapeHeart()
{
    m_kind = Kind::Heart;
}

CShapeHeart::CShapeHeart(QPoint a, QPoint b) : CElement(Kind::Heart, a, b)
{
    m_fillStyle = 28;
    m_lineColor = 0xFFFF80FF;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFFFF80FF;
}

QPainterPath CShapeHeart::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Each lobe is the upper half of an ellipse half the width across; the curves meet in a cusp
    // at the bottom centre.
    return PathBuilder()
        .Arc(QRectF(x, y, w / 2, 0.4 * h), 180, 180)
        .Arc(QRectF(x + w / 2, y, w / 2, 0.4 * h), 180, 180)
        .Bezier({x + w, y + h / 4}, {x + w, y + h / 2}, {x + w / 2, y + 3 * h / 4}, {x + w / 2, y + h})
        .Bezier({x + w / 2, y + h}, {x + w / 2, y + 3 * h / 4}, {x, y + h / 2}, {x, y + h / 4})
        .Close();
}
