// The edge filters: fading the sides into a colour, and the bevel. Every
// pixel only depends on itself, so each row does all the sides in their
// order (a corner pixel gets both of its sides, one after the other).
#include "picture/CImageProcessor.h"

#include "picture/EffectParams.h"
#include "picture/RowBands.h"

#include <algorithm>

namespace {

// One channel moved toward its target by a step of (target - c) / span per
// pixel of distance. The step is rounded to single precision and multiplied
// out in double, as the fade has always done it.
inline int fadeChannel(int c, int target, int span, int distance)
{
    const float q = float(target - c) / float(span);
    return std::clamp(c + int(double(q) * distance), 0, 255);
}

inline QRgb fadePixel(QRgb p, int tr, int tg, int tb, int span, int distance)
{
    return (p & 0xFF000000u) | (quint32(fadeChannel(qRed(p), tr, span, distance)) << 16) |
           (quint32(fadeChannel(qGreen(p), tg, span, distance)) << 8) |
           quint32(fadeChannel(qBlue(p), tb, span, distance));
}

// Adds `delta` (negative to darken) to red, green and blue.
inline QRgb shade(QRgb p, int delta)
{
    return (p & 0xFF000000u) | (quint32(std::clamp(qRed(p) + delta, 0, 255)) << 16) |
           (quint32(std::clamp(qGreen(p) + delta, 0, 255)) << 8) |
           quint32(std::clamp(qBlue(p) + delta, 0, 255));
}

} // namespace

void CImageProcessor::Fade(QImage& bitmap, int sizePercent, int sides, qint32 backColor)
{
    Pixels px;
    if (!Open(bitmap, px, false))
        return;
    try {
        const int width = m_width;
        const int height = m_height;
        const int n = width * sizePercent / 100;
        const int m = height * sizePercent / 100;
        const auto ref = quint32(backColor);
        const int tr = int(ref & 0xFF), tg = int((ref >> 8) & 0xFF), tb = int((ref >> 16) & 0xFF);
        RowBands::ForEach(height, width, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                px.CopyRow(y, width);
                QRgb* line = px.OutRow(y);
                if ((sides & Side::Right) && n > 0) {
                    for (int x = width - n; x < width; ++x)
                        line[x] = fadePixel(line[x], tr, tg, tb, n, x - (width - n));
                }
                if ((sides & Side::Left) && n > 0) {
                    for (int x = 0; x < n; ++x)
                        line[x] = fadePixel(line[x], tr, tg, tb, n, n - x);
                }
                if ((sides & Side::Bottom) && m > 0 && y >= height - m) {
                    for (int x = 0; x < width; ++x)
                        line[x] = fadePixel(line[x], tr, tg, tb, m, y - (height - m));
                }
                if ((sides & Side::Top) && m > 0 && y < m) {
                    for (int x = 0; x < width; ++x)
                        line[x] = fadePixel(line[x], tr, tg, tb, m, m - y);
                }
            }
        });
    } catch (...) {
    }
}

void CImageProcessor::Bevel(QImage& bitmap, int sizePercent)
{
    const int a = std::min(m_width, m_height) * sizePercent / 100;
    Pixels px;
    if (a <= 0 || !Open(bitmap, px, false))
        return;
    try {
        const int width = m_width;
        const int height = m_height;
        // The step in single precision, multiplied out in double: for a = 25
        // the outermost row gets 127, not 128.
        const float f = 128.0f / float(a);
        const auto step = [f](int d) { return int(double(f) * d); };
        RowBands::ForEach(height, width, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                px.CopyRow(y, width);
                QRgb* line = px.OutRow(y);
                // How far the side strips draw back from the corners on this
                // row, so that they meet the top and bottom strips on the
                // corners' diagonals.
                const int inset = y > height - a ? y - height + a : std::max(a - y, 0);
                // Right side, darkened toward the edge.
                for (int x = std::max(0, width - a + inset); x < width; ++x)
                    line[x] = shade(line[x], -step(x - (width - a)));
                // Bottom side, darkened.
                if (y >= height - a) {
                    const int d = y - (height - a);
                    for (int x = std::max(0, height - y); x < std::min(width, width - (height - y)); ++x)
                        line[x] = shade(line[x], -step(d));
                }
                // Left side, lightened toward the edge.
                for (int x = 0; x < std::min(width, a - inset); ++x)
                    line[x] = shade(line[x], step(a - x));
                // Top side, lightened.
                if (y < a) {
                    for (int x = std::max(0, y); x < std::min(width, width - y); ++x)
                        line[x] = shade(line[x], step(a - y));
                }
            }
        });
    } catch (...) {
    }
}
