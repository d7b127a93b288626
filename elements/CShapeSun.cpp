/*
 * Builds a sun from a closed ellipse filling the rectangle and eight rays, which are stroked
 * separately and are no part of the outline.
 */
#include "elements/CShapeSun.h"

#include "elements/PathBuilder.h"
#include "elements/StrokeDrawing.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <cmath>

CShapeSun::CShapeSun()
{
    m_kind = Kind::Sun;
}

CShapeSun::CShapeSun(QPoint a, QPoint b) : CElement(Kind::Sun, a, b)
{
    // Style 33 ramps from orange at the top left to yellow at the bottom right.
    m_fillStyle = 33;
    m_lineColor = 0xFFFF7F00;
    m_fillColor = 0xFFFF7F00;
    m_fillColor2 = 0xFFFFFF00;
}

QPainterPath CShapeSun::OutlinePath(const QRectF& r) const
{
    return PathBuilder().Arc(r, 0, 360).Close();
}

void CShapeSun::DrawStrokes(QPainter& painter, const QRectF& r, const QPen& pen) const
{
    const qreal cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    const qreal a = r.width() / 2, b = r.height() / 2;
    // The root mean square of the half axes gives one ray circle even for an oval: 50 and 50 give
    // 50, so the rays run from 60 to 80.
    const qreal rho = std::sqrt((a * a + b * b) / 2);
    const qreal r1 = 1.2f * rho, r2 = 1.6f * rho;
    QPainterPath rays;
    for (int k = 0; k < 8; ++k) {
        const qreal angle = qDegreesToRadians(45.0 * k);
        const qreal c = std::cos(angle), s = std::sin(angle);
        rays.moveTo(cx + r1 * c, cy + r1 * s);
        rays.lineTo(cx + r2 * c, cy + r2 * s);
    }
    StrokeDrawing::StrokePath(painter, rays, pen);
}
