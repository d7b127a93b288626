#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace PictureDrawing {

// A paint device that takes the pictures drawn on it itself rather than
// through the painter's own image path: the PDF of drawings, which puts each
// picture in once, encoded its own way. A picture drawn on a device that is
// also a Sink goes to Draw, already scaled as the device needs it.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void Draw(QPainter& painter, const QRectF& target, const QImage& picture) = 0;
};

// Draws `picture` stretched over `target` (card units) with smooth scaling.
// A picture much larger than it appears on the device is first scaled down
// with area averaging, so photos stay clean instead of aliasing.
void DrawStretched(QPainter& painter, const QImage& picture, const QRectF& target);

} // namespace PictureDrawing
