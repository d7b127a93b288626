/*
 * Outlines a star as one closed polygon of ten corners centred in the rectangle.
 */
#include "elements/CShapeStar.h"

#include "elements/PathBuilder.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <cmath>

CShapeStar::CShapeStar()
{
    m_kind = Kind::Star;
}

CShapeStar::CShapeStar(QPoint a, QPoint b) : CElement(Kind::Star, a, b)
{
    // Style 35 puts the second colour, blue, at both ends of a diagonal ramp and white in its
    // middle.
    m_fillStyle = 35;
    m_lineColor = 0xFFC0C0C0;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFF0000FF;
}

QPainterPath CShapeStar::OutlinePath(const QRectF& r) const
{
    const qreal cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    // Regular whatever the height: both radii come from the width.
    const float outer = float(r.width() / 2);
    // This ratio keeps a pentagram's edges straight from tip to tip: a width of 100 gives radii of
    // 50 and about 19.1.
    const float inner = outer / 2.6180339f;
    QPointF pts[10];
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(qreal((72 + 36 * i) % 360));
        pts[i] = QPointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return PathBuilder().Polygon(pts, 10).Close();
}
