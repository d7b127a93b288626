#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>

// The 23 hatch patterns of fill styles 2 to 24: two-colour 8 x 8 cells that
// repeat over the shape. A cell is a fixed size on the card, so a hatch looks
// the same at every zoom, on paper and in an exported picture.
namespace HatchPattern {

inline constexpr int kFirstStyle = 2;
inline constexpr int kLastStyle = 24;
inline constexpr int kCellPixels = 8;
// One cell in card units: 8 pixels of a page shown at 100 %.
inline constexpr qreal kCellSize = 10.0;

// Whether pixel (x, y) of the cell (0..7 each) shows the foreground.
bool IsForeground(int style, int x, int y);

// The cell of `style` in the two colours (premultiplied ARGB). With
// `level` > 0 the cell is averaged down to 8 >> level pixels a side, for
// devices on which a pattern pixel is smaller than a device pixel.
QImage Cell(int style, QRgb foreground, QRgb background, int level = 0);

// Device pixels one pattern pixel covers at `deviceScale` device pixels per
// card unit. From 1 up the pattern is drawn pixel-sharp, below 1 smoothly.
qreal DevicePixelsPerPatternPixel(qreal deviceScale);

// How far a cell must be averaged down for `deviceScale` (0 while a pattern
// pixel covers at least half a device pixel).
int LevelForScale(qreal deviceScale);

// The repeating brush, its cells aligned to `origin` (card units).
QBrush Brush(int style, QRgb foreground, QRgb background, QPointF origin, qreal deviceScale);

} // namespace HatchPattern
