#pragma once

#include <QString>

// The seven zoom levels of the design view and the steps between them.
namespace ViewZoom {

inline constexpr float kSmallest = 0.25f;
inline constexpr float kLargest = 3.0f;
// A new view starts at 75 percent; a half-fold side-flip card, whose section
// is twice as wide, at 50.
inline constexpr float kFirst = 0.75f;
inline constexpr float kFirstHalfSide = 0.5f;

// trunc(zoom x 100).
int Percent(float zoom);
// The next larger and smaller level; a zoom between the levels stays as it
// is, and the result never passes the largest or smallest level.
float ZoomIn(float zoom);
float ZoomOut(float zoom);
// "Zoom:75%".
QString StatusText(float zoom);

} // namespace ViewZoom
