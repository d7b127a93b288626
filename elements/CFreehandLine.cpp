/*
 * Strokes the recorded points, and for the shadow the same points moved by the shadow offset; with
 * fewer than two points neither is drawn.
 */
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

void CFreehandLine::DrawShadow(QPainter& painter, const QRectF&, const Placement& placement) const
{
    if (m_shadowOn == 0 || m_points.size() < 2)
        return;
    // Added to the placement offset, so PlacedPoints serves the shadow and the line alike.
    const QPoint shadow(m_shadowOffsetX, m_shadowOffsetY);
    StrokeDrawing::StrokePolyline(painter, PlacedPoints(placement.Offset() + shadow), ShadowPen());
}

void CFreehandLine::DrawBody(QPainter& painter, const QRectF&, const Placement& placement) const
{
    if (m_points.size() >= 2)
        StrokeDrawing::StrokePolyline(painter, PlacedPoints(placement.Offset()), OutlinePen());
}
