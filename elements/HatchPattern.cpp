#include "elements/HatchPattern.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Rows = std::array<quint8, 8>;

// One byte per row from the top; the high bit is the leftmost pixel.
constexpr std::array<Rows, 23> kPatterns = {{
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33}, //  2 small checker board
    {0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00}, //  3 solid diamond
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, //  4 5 percent
    {0x88, 0x20, 0x88, 0x02, 0x88, 0x20, 0x88, 0x02}, //  5 20 percent
    {0xAA, 0x04, 0xAA, 0x40, 0xAA, 0x04, 0xAA, 0x40}, //  6 30 percent
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, //  7 horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, //  8 vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, //  9 forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // 10 backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 11 cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // 12 diagonal cross
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // 13 dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}, // 14 dashed vertical
    {0x80, 0x10, 0x02, 0x20, 0x01, 0x08, 0x40, 0x04}, // 15 small confetti
    {0x81, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00}, // 16 zig-zag
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // 17 horizontal brick
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // 18 diagonal brick
    {0xFA, 0x0A, 0xFA, 0x0A, 0xAF, 0xA0, 0xAF, 0xA0}, // 19 weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // 20 plaid
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // 21 dotted grid
    {0x00, 0x41, 0x00, 0x14, 0x00, 0x14, 0x00, 0x41}, // 22 dotted diamond
    {0x81, 0x66, 0x18, 0x00, 0x18, 0x66, 0x81, 0x00}, // 23 shingle
    {0x38, 0x5C, 0xBE, 0xFE, 0xFE, 0x7C, 0x38, 0x00}, // 24 sphere
}};

bool isHatch(int style)
{
    return style >= HatchPattern::kFirstStyle && style <= HatchPattern::kLastStyle;
}

} // namespace

namespace HatchPattern {

bool IsForeground(int style, int x, int y)
{
    if (!isHatch(style) || x < 0 || y < 0 || x >= kCellPixels || y >= kCellPixels)
        return false;
    return (kPatterns[style - kFirstStyle][y] & (0x80 >> x)) != 0;
}

QImage Cell(int style, QRgb foreground, QRgb background, int level)
{
    const QRgb fg = qPremultiply(foreground);
    const QRgb bg = qPremultiply(background);
    const int block = 1 << std::clamp(level, 0, 3);
    const int side = kCellPixels / block;
    QImage cell(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* out = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Average the block of pattern pixels this cell pixel stands for.
            int a = 0, r = 0, g = 0, b = 0;
            for (int by = 0; by < block; ++by) {
                for (int bx = 0; bx < block; ++bx) {
                    const QRgb p = IsForeground(style, x * block + bx, y * block + by) ? fg : bg;
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            const int n = block * block;
            out[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return cell;
}

qreal DevicePixelsPerPatternPixel(qreal deviceScale)
{
    return deviceScale * kCellSize / kCellPixels;
}

int LevelForScale(qreal deviceScale)
{
    // Smooth sampling keeps every pattern pixel visible down to half a device
    // pixel; below that the cell is averaged down first.
    int level = 0;
    for (qreal p = DevicePixelsPerPatternPixel(deviceScale); p < 0.5 && level < 3; p *= 2)
        ++level;
    return level;
}

QBrush Brush(int style, QRgb foreground, QRgb background, QPointF origin, qreal deviceScale)
{
    const int level = LevelForScale(deviceScale);
    const QImage cell = Cell(style, foreground, background, level);
    QBrush brush(cell);
    const qreal texel = kCellSize / cell.width();
    brush.setTransform(QTransform::fromScale(texel, texel) *
                       QTransform::fromTranslate(origin.x(), origin.y()));
    return brush;
}

} // namespace HatchPattern
