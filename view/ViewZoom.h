#pragma once

#include <QString>

// The seven zoom levels of the design view and the steps between them.
namespace ViewZoom {

inline constexpr float kSmallest = 0.25f;
inline constexpr float kLargest = 3.0f;
// The zoom of a view not yet shown; shown, it fits the page to the window
// or takes the zoom its card was left at.
inline constexpr float kFirst = 0.75f;

// trunc(zoom x 100).
int Percent(float zoom);
// The next larger and smaller level of the menu, from a level or from a
// zoom between them (a fitted one); never past the largest or smallest.
float ZoomIn(float zoom);
float ZoomOut(float zoom);
// "Zoom:75%".
QString StatusText(float zoom);

} // namespace ViewZoom
