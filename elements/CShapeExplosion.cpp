/*
 * Builds a star-like polygon from a fixed table of angles and fractions, scaled by half the width
 * and half the height of the placed rectangle.
 */
#include "elements/CShapeExplosion.h"

#include "elements/PathBuilder.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <cmath>

CShapeExplosion::CShapeExplosion()
{
    m_kind = Kind::Explosion;
}

CShapeExplosion::CShapeExplosion(QPoint a, QPoint b) : CElement(Kind::Explosion, a, b)
{
    m_fillStyle = 32;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFF7F7F7F;
}

QPainterPath CShapeExplosion::OutlinePath(const QRectF& r) const
{
    struct Spike
    {
        int angle;
        qreal fraction;
    };
    // Angles are in degrees and must keep rising, so that the polygon goes round the centre once
    // without crossing itself. With y growing downwards they run clockwise from the right.
    static constexpr Spike kSpikes[24] = {
        {0, 1.0},   {15, 0.4},  {25, 0.7},  {37, 0.5},  {56, 0.8},  {70, 0.4},  {85, 0.7},  {97, 0.5},
        {110, 0.9}, {122, 0.6}, {137, 0.8}, {157, 0.5}, {170, 1.0}, {188, 0.5}, {210, 0.7}, {233, 0.5},
        {253, 0.8}, {270, 0.4}, {285, 0.7}, {300, 0.5}, {316, 1.0}, {330, 0.6}, {342, 0.8}, {350, 0.5}};
    const qreal cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    const qreal a = r.width() / 2, b = r.height() / 2;
    QPointF pts[24];
    for (int i = 0; i < 24; ++i) {
        const qreal angle = qDegreesToRadians(qreal(kSpikes[i].angle));
        const qreal c = std::cos(angle), s = std::sin(angle);
        // Distance to the ellipse of the rectangle along this angle.
        const qreal reach = std::sqrt((a * c) * (a * c) + (b * s) * (b * s));
        // For 100 by 60 units, angle 0 with fraction 1.0 lands 50 right of the centre, and angle
        // 270 with 0.4 lands 12 above it.
        pts[i] = QPointF(cx + kSpikes[i].fraction * reach * c, cy + kSpikes[i].fraction * reach * s);
    }
    return PathBuilder().Polygon(pts, 24).Close();
}
