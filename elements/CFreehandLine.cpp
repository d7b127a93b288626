#include "elements/CFreehandLine.h"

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
    CElement::DrawPlaced(painter, placement);
}
