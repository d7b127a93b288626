#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QRgb>

class QPainter;

// The 43 fill styles of an element: 0 none, 1 solid, 2 to 24 hatch patterns,
// 25 to 36 linear gradients, 37 to 42 gradients from a centre point; 43 and
// above are solid. Fills look the same on screen, on paper and in an
// exported picture at any resolution: patterns and gradients are laid out in
// card units, never in device pixels.
namespace FillStyle {

inline constexpr int kCount = 43; // styles 0..42 offered to the user

// Fills `shape` with `style`, the brush laid over `rect` (the element's
// placed rectangle). `fill` is the first fill colour (solid fill, hatch
// background, gradient end), `second` the second (hatch foreground, gradient
// start or centre).
void Fill(QPainter& painter, const QPainterPath& shape, const QRectF& rect, int style, QRgb fill,
          QRgb second);

} // namespace FillStyle
