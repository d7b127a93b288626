#include "elements/CFreehandLine.h"

#include "elements/StrokeDrawing.h"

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
    Settle(m_rect, PointBounds());
    painter.save();
    BeginDrawing(painter, placement);
    const QPolygonF points = PlacedPoints(placement.Offset());
    // Drawn whatever the line width: width 0 is the thinnest line.
    if (points.size() >= 2) {
        if (m_shadowOn != 0)
            StrokeDrawing::StrokePolyline(painter, points.translated(m_shadowOffsetX, m_shadowOffsetY),
                                          ShadowPen());
        StrokeDrawing::StrokePolyline(painter, points, OutlinePen());
    }
    painter.restore();
}
