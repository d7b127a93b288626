#pragma once

#include <QtGlobal>

// The largest values an element's fields take on any card the program can
// make. Card files and the clipboard are read within them, so that drawing,
// hit testing and moving never meet a value their arithmetic cannot hold (a
// width of two billion units, a rotation of INT_MIN, a line as wide as a
// town). Values beyond them only come from damaged or hostile files.
namespace ElementLimits {

// Every edge and point lies within this many units of the page origin in
// both directions: 2^24 units, over two miles, far beyond any page and any
// nudge, and small enough that widths, centres and turned bounds fit an int
// and every whole coordinate is exact in single precision.
inline constexpr qint32 kFarthestCoordinate = 1 << 24;

// The widest outline: a line 25 inches wide covers the largest sheet. The
// pages' width fields take nothing wider (nor below 0).
inline constexpr qint32 kWidestLine = 2500;

// The rotation fields of the pages take -999 to 1000 degrees and keep what
// was typed (450 stays 450); turning by the menu's steps never leaves that
// range. A stored rotation within it is read as it is; one beyond it is
// reduced modulo 360, which keeps its sign.
inline constexpr qint32 kFarthestTurn = 1000;
inline constexpr qint32 kFullTurn = 360;

inline constexpr bool IsCardCoordinate(qint64 v)
{
    return v >= -kFarthestCoordinate && v <= kFarthestCoordinate;
}

// The rotation a stored value means: itself within the pages' range, else
// reduced modulo 360.
inline constexpr qint32 BoundedRotation(qint32 degrees)
{
    return degrees < -kFarthestTurn || degrees > kFarthestTurn ? degrees % kFullTurn : degrees;
}

// A shadow further off than any coordinate falls off every card anyway.
inline constexpr qint32 BoundedOffset(qint32 offset)
{
    return offset < -kFarthestCoordinate ? -kFarthestCoordinate
                                         : (offset > kFarthestCoordinate ? kFarthestCoordinate : offset);
}

inline constexpr qint32 BoundedLineWidth(qint32 width)
{
    return width < 0 ? 0 : (width > kWidestLine ? kWidestLine : width);
}

} // namespace ElementLimits
