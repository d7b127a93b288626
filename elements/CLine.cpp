/*
 * Draws one segment of the element's rectangle, chosen by m_direction; the shadow strokes that
 * same segment moved by the shadow offset.
 */
#include "elements/CLine.h"

#include "elements/StrokeDrawing.h"
#include "platform/Archive.h"

#include <QLineF>
#include <QPainter>

CLine::CLine()
{
    m_kind = Kind::Line;
}

CLine::CLine(QPoint a, QPoint b) : CElement(Kind::Line, a, b)
{
    m_unfilled = 1;
    // A drag from 0, 50 to 80, 10 gives 80 * -40, below zero, so it climbs. A level or upright
    // drag gives 0 and counts as down, which still draws it along its flat rectangle.
    const bool climbs = (b.x() - a.x()) * (b.y() - a.y()) < 0;
    m_direction = climbs ? DiagonalUp : DiagonalDown;
}

void CLine::Serialize(Archive& ar)
{
    // The shared record comes first in both directions; the line's own integer follows it.
    CElement::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteInt(m_direction);
    else
        m_direction = ar.ReadInt();
}

QLineF CLine::Segment(const QRectF& r) const
{
    switch (m_direction) {
    case TopEdge:
        return QLineF(r.topLeft(), r.topRight());
    case LeftEdge:
        return QLineF(r.topLeft(), r.bottomLeft());
    case DiagonalUp:
        return QLineF(r.bottomLeft(), r.topRight());
    default:
        return QLineF(r.topLeft(), r.bottomRight());
    }
}

void CLine::DrawShadow(QPainter& painter, const QRectF& placed, const Placement&) const
{
    if (m_shadowOn != 0)
        StrokeDrawing::StrokeLine(painter, Segment(placed).translated(m_shadowOffsetX, m_shadowOffsetY),
                                  ShadowPen());
}

void CLine::DrawBody(QPainter& painter, const QRectF& placed, const Placement&) const
{
    StrokeDrawing::StrokeLine(painter, Segment(placed), OutlinePen());
}
