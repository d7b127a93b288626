#include "elements/PictureDrawing.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace PictureDrawing {

void DrawStretched(QPainter& painter, const QImage& picture, const QRectF& target)
{
    if (picture.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Device pixels the target covers along each of its sides.
    const QTransform t = painter.deviceTransform();
    const qreal deviceWidth = target.width() * std::hypot(t.m11(), t.m12());
    const qreal deviceHeight = target.height() * std::hypot(t.m21(), t.m22());
    // Smooth transformed drawing samples only the nearest four pixels, which
    // is fine down to half size; below that, average first.
    if (picture.width() > 2 * deviceWidth || picture.height() > 2 * deviceHeight) {
        const int w = std::clamp(int(std::ceil(deviceWidth)), 1, picture.width());
        const int h = std::clamp(int(std::ceil(deviceHeight)), 1, picture.height());
        painter.drawImage(target, picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    painter.drawImage(target, picture);
}

} // namespace PictureDrawing
