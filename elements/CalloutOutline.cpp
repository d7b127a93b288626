#include "elements/CalloutOutline.h"

#include "elements/CElement.h"
#include "elements/PathBuilder.h"

namespace CalloutOutline {

QPainterPath Path(const QRectF& r, Tip tip)
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPointF bottomMiddle(x + w / 2, y + h);
    PathBuilder path;
    path.Arc(QRectF(x, y, w / 2, h / 2), 180, 90)
        .Arc(QRectF(x + w / 2, y, w / 2, h / 2), 270, 90)
        .Arc(QRectF(x + w / 2, y + h / 2, w / 2, h / 2), 0, 90);
    // The outline runs clockwise on the screen: to the left tip from the
    // bottom's middle, or from the right tip to it.
    if (tip == Tip::BottomLeft)
        path.Line(bottomMiddle, {x, y + 1.5 * h});
    else
        path.Line({x + w, y + 1.5 * h}, bottomMiddle);
    return path.Arc(QRectF(x, y + h / 2, w / 2, h / 2), 90, 90).Close();
}

void SetStartColors(CElement& callout, int fillStyle)
{
    callout.m_fillStyle = fillStyle;
    callout.m_lineColor = 0xFF7F7F7F;
    callout.m_fillColor = 0xFFFFFFFF;
    callout.m_fillColor2 = 0xFF7F7F7F;
}

} // namespace CalloutOutline
