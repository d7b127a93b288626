/*
 * Builds flipped and quarter-turned copies of an ARGB32 picture, leaving the input untouched. Each
 * operation allocates its output first and then has RowBands fill it in bands of output rows, so
 * no two bands write the same row. Flips work on whole rows, while both turns share one tiled loop
 * that asks a lambda where each output pixel comes from.
 */
#include "picture/PictureTurns.h"

#include "picture/RowBands.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Turns read the picture column-wise; tiles of this many pixels keep those
// reads in the cache.
constexpr int kTile = 64;

// Throws on a failed allocation, so no band ever writes through a null pointer.
QImage sameSize(const QImage& picture, int width, int height)
{
    QImage out(width, height, QImage::Format_ARGB32);
    if (out.isNull())
        throw std::bad_alloc();
    return out;
}

// out(x, y) = in(sourceX(x, y), sourceY(x, y)), a band of output rows at a
// time, tile by tile.
template <class Source> QImage turned(const QImage& in, int width, int height, Source source)
{
    QImage out = sameSize(in, width, height);
    // The non-const bits() may detach the image, so it is called once here, before bands run on
    // several threads.
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const uchar* inBits = in.constBits();
    const qsizetype inStride = in.bytesPerLine();
    RowBands::ForEach(height, width, [&](int first, int end) {
        for (int ty = first; ty < end; ty += kTile) {
            // Tiles start at the band's first row, and the last one is cut at its end so it stays
            // out of the next band.
            const int yEnd = std::min(end, ty + kTile);
            for (int tx = 0; tx < width; tx += kTile) {
                const int xEnd = std::min(width, tx + kTile);
                for (int y = ty; y < yEnd; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
                    for (int x = tx; x < xEnd; ++x) {
                        const QPoint s = source(x, y);
                        line[x] = reinterpret_cast<const QRgb*>(inBits + s.y() * inStride)[s.x()];
                    }
                }
            }
        }
    });
    return out;
}

} // namespace

namespace PictureTurns {

QImage FlippedHorizontally(const QImage& in)
{
    const int w = in.width();
    QImage out = sameSize(in, w, in.height());
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    RowBands::ForEach(in.height(), w, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
            std::reverse_copy(src, src + w, reinterpret_cast<QRgb*>(bits + y * stride));
        }
    });
    return out;
}

QImage FlippedVertically(const QImage& in)
{
    const int h = in.height();
    QImage out = sameSize(in, in.width(), h);
    // Four bytes to an ARGB32 pixel; any padding at the end of a row is left out.
    const size_t rowBytes = size_t(in.width()) * 4;
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    RowBands::ForEach(h, in.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::memcpy(bits + y * stride, in.constScanLine(h - 1 - y), rowBytes);
    });
    return out;
}

QImage TurnedRight(const QImage& in)
{
    const int h = in.height();
    // With a 3 x 2 picture, output (0, 0) reads input (0, 1): the bottom left corner moves to the
    // top left.
    return turned(in, h, in.width(), [h](int x, int y) { return QPoint(y, h - 1 - x); });
}

QImage TurnedLeft(const QImage& in)
{
    const int w = in.width();
    // With a 3 x 2 picture, output (0, 0) reads input (2, 0), the top right corner.
    return turned(in, in.height(), w, [w](int x, int y) { return QPoint(w - 1 - y, x); });
}

} // namespace PictureTurns
