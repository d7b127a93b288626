#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Builds one closed figure from arcs, lines and Bézier curves, each piece
// joined to the one before by a straight segment. Angles are in degrees from
// the +x axis, increasing clockwise on the page (y points down).
class PathBuilder
{
public:
    // The piece of the ellipse inscribed in `box` from `start` sweeping `sweep`.
    PathBuilder& Arc(const QRectF& box, qreal start, qreal sweep);
    PathBuilder& Line(QPointF from, QPointF to);
    PathBuilder& Bezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3);
    PathBuilder& Polygon(const QPointF* points, int count);
    QPainterPath Close();

private:
    void joinTo(QPointF p);
    QPainterPath m_path;
    bool m_started = false;
};
