#include "elements/CClosedCurve.h"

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

void CClosedCurve::DrawPlaced(QPainter& painter, const Placement& placement)
{
    // The brush and the turn follow the points' bounds.
    m_rect = PointBounds();
    painter.save();
    const QRectF placed = BeginDrawing(painter, placement);
    const QPolygonF points = PlacedPoints(placement.Offset());
    QPainterPath polygon;
    polygon.addPolygon(points);
    polygon.closeSubpath();
    const bool filled = m_fillStyle != 0 && m_unfilled == 0;
    if (filled && m_shadowOn != 0)
        painter.fillPath(polygon.translated(m_shadowOffsetX, m_shadowOffsetY),
                         QColor::fromRgba(ShadowArgb()));
    if (filled)
        FillShape(painter, polygon, placed);
    // The outline follows the points and leaves the closing edge open.
    if (m_lineWidth > 0 && points.size() >= 2) {
        painter.setPen(OutlinePen());
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }
    painter.restore();
}
