/*
 * Draws a list of points as a filled polygon with its line on top, and its shadow as a shifted
 * copy of the same polygon. Shadow and body both take their points from PlacedPoints at the
 * placement's offset, so they line up.
 */
#include "elements/CClosedCurve.h"

#include "elements/StrokeDrawing.h"

#include <QPainter>

CClosedCurve::CClosedCurve()
{
    m_kind = Kind::ClosedCurve;
}

CClosedCurve::CClosedCurve(QPoint a, QPoint b) : PointListElement(Kind::ClosedCurve, a, b)
{
    m_fillStyle = 32;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFF7F7F7F;
}

QPainterPath CClosedCurve::Polygon(const QPolygonF& points) const
{
    QPainterPath polygon;
    polygon.addPolygon(points);
    polygon.closeSubpath();
    return polygon;
}

void CClosedCurve::DrawShadow(QPainter& painter, const QRectF&, const Placement& placement) const
{
    // A shape without a fill, by either field, casts no shadow.
    if (m_fillStyle == 0 || m_unfilled != 0 || m_shadowOn == 0)
        return;
    const QPainterPath polygon = Polygon(PlacedPoints(placement.Offset()));
    painter.fillPath(polygon.translated(m_shadowOffsetX, m_shadowOffsetY), QColor::fromRgba(ShadowArgb()));
}

void CClosedCurve::DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const
{
    const QPolygonF points = PlacedPoints(placement.Offset());
    if (m_fillStyle != 0 && m_unfilled == 0)
        FillShape(painter, Polygon(points), placed);
    // The stroke gets the bare points, not the closed path, and needs two for a line.
    if (m_lineWidth > 0 && points.size() >= 2)
        StrokeDrawing::StrokePolyline(painter, points, OutlinePen());
}
