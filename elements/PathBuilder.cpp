/*
 * Chains pieces into one path: joinTo starts the figure at the first point and afterwards bridges
 * any gap, so the order of calls is the outline's order.
 */
#include "elements/PathBuilder.h"

void PathBuilder::joinTo(QPointF p)
{
    if (!m_started) {
        m_path.moveTo(p);
        m_started = true;
    } else if (m_path.currentPosition() != p) {
        m_path.lineTo(p);
    }
}

PathBuilder& PathBuilder::Arc(const QRectF& box, qreal start, qreal sweep)
{
    // Qt measures angles counter-clockwise on the screen.
    QPainterPath probe;
    // The probe finds where the arc begins without touching m_path; start 90, passed as -90, is
    // the bottom of the box.
    probe.arcMoveTo(box, -start);
    joinTo(probe.currentPosition());
    m_path.arcTo(box, -start, -sweep);
    return *this;
}

PathBuilder& PathBuilder::Line(QPointF from, QPointF to)
{
    joinTo(from);
    m_path.lineTo(to);
    return *this;
}

PathBuilder& PathBuilder::Bezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3)
{
    joinTo(p0);
    m_path.cubicTo(c1, c2, p3);
    return *this;
}

PathBuilder& PathBuilder::Polygon(const QPointF* points, int count)
{
    for (int i = 0; i < count; ++i)
        joinTo(points[i]);
    return *this;
}

QPainterPath PathBuilder::Close()
{
    m_path.closeSubpath();
    return m_path;
}
