#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The rules of the area a screen capture takes, between the two corners the
// user marks.
namespace CaptureArea {

// Corners closer than this horizontally or vertically mark too small an area.
inline constexpr int kSmallestSide = 4;
inline const QString kTooSmallText =
    QStringLiteral("The selected area is too small to capture.\nTry re-capturing a bigger area.");

bool IsTooSmall(QPoint start, QPoint end);

// The pixels taken: the rectangle between the corners, one pixel smaller
// on every side (the rubber band drawn on its edge stays out), its left and
// top kept at 0 or more and its right and bottom within `screen`.
QRect Taken(QPoint start, QPoint end, QSize screen);

} // namespace CaptureArea
