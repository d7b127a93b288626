#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace PictureDrawing {

// Draws `picture` stretched over `target` (card units) with smooth scaling.
// A picture much larger than it appears on the device is first scaled down
// with area averaging, so photos stay clean instead of aliasing.
void DrawStretched(QPainter& painter, const QImage& picture, const QRectF& target);

} // namespace PictureDrawing
