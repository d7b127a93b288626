#include "elements/CCalloutBL.h"

#include "elements/PathBuilder.h"

CCalloutBL::CCalloutBL()
{
    m_kind = Kind::CalloutBL;
}

CCalloutBL::CCalloutBL(QPoint a, QPoint b) : CElement(Kind::CalloutBL, a, b)
{
    m_fillStyle = 32;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFF7F7F7F;
}

QPainterPath CCalloutBL::OutlinePath(const QRectF& r) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The tip lies half a height below the bottom-left corner, outside the rectangle.
    return PathBuilder()
        .Arc(QRectF(x, y, w / 2, h / 2), 180, 90)
        .Arc(QRectF(x + w / 2, y, w / 2, h / 2), 270, 90)
        .Arc(QRectF(x + w / 2, y + h / 2, w / 2, h / 2), 0, 90)
        .Line({x + w / 2, y + h}, {x, y + 1.5 * h})
        .Arc(QRectF(x, y + h / 2, w / 2, h / 2), 90, 90)
        .Close();
}
