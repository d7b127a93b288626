#pragma once

#include <QImage>

// The flips and quarter turns of a picture (ARGB32), done on every core:
// each band of output rows reads its pixels straight from the picture.
namespace PictureTurns {

QImage FlippedHorizontally(const QImage& picture);
QImage FlippedVertically(const QImage& picture);
// Clockwise by 90 degrees (right) or 270 degrees (left): width and height
// change places.
QImage TurnedRight(const QImage& picture);
QImage TurnedLeft(const QImage& picture);

} // namespace PictureTurns
