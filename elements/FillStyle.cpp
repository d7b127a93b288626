#include "elements/FillStyle.h"

#include <QPainter>

namespace FillStyle {

void Fill(QPainter& painter, const QPainterPath& shape, const QRectF& rect, int style, QRgb fill, QRgb second)
{
    if (style == 0)
        return;
    painter.fillPath(shape, QColor::fromRgba(fill));
}

} // namespace FillStyle
