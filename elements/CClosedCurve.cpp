#include "elements/CClosedCurve.h"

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
    CElement::DrawPlaced(painter, placement);
}
