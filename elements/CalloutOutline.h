#pragma once

#include <QPainterPath>
#include <QRectF>

class CElement;

// What the two speech callouts share: their balloon and their first colours.
namespace CalloutOutline {

enum class Tip
{
    BottomLeft,
    BottomRight,
};

// A quarter ellipse in each corner of the rectangle and the pointer, from
// the middle of the bottom edge to half a height below the tip's corner,
// outside the rectangle.
QPainterPath Path(const QRectF& r, Tip tip);

// Grey outline and second colour on white, in the callout's fill style.
void SetStartColors(CElement& callout, int fillStyle);

} // namespace CalloutOutline
