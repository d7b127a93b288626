#include "elements/CFreehandLine.h"

#include <QPainter>

CFreehandLine::CFreehandLine()
{
    m_kind = Kind::FreehandLine;
}

CFreehandLine::CFreehandLine(QPoint a, QPoint b) : PointListElement(Kind::FreehandLine, a, b)
{
    m_unfilled = 1;
}

void CFreehandLine::DrawPlaced(QPainter& painter, const Placement& placement)
{
    // The turn follows the points' bounds.
    m_rect = PointBounds();
    painter.save();
    BeginDrawing(painter, placement);
    const QPolygonF points = PlacedPoints(placement.Offset());
    // Drawn whatever the line width: width 0 is the thinnest line.
    if (points.size() >= 2) {
        if (m_shadowOn != 0) {
            painter.setPen(ShadowPen());
            painter.drawPolyline(points.translated(m_shadowOffsetX, m_shadowOffsetY));
        }
        painter.setPen(OutlinePen());
        painter.drawPolyline(points);
    }
    painter.restore();
}
