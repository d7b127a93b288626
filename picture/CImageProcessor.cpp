// Tone and colour filters: one pass over the pixels, each pixel on its own.
#include "picture/CImageProcessor.h"

#include "picture/RowBands.h"

#include <algorithm>

namespace {

// Clamps first and then truncates toward zero.
inline int clampTruncate(double v)
{
    // The callers narrow the result to 8 bits, where an unclamped 300 would wrap to 44. Fractions
    // are dropped, so 254.9 gives 254.
    return int(std::clamp(v, 0.0, 255.0));
}

} // namespace

CImageProcessor::CImageProcessor(const QImage& picture) : CImageProcessor(picture.width(), picture.height())
{
}

CImageProcessor::CImageProcessor(int width, int height) : m_width(width), m_height(height) {}

// The filters read and write whole QRgb values, hence 32 bits a pixel. Premultiplied pixels are
// refused because their colours are scaled by alpha and could not be changed on their own.
bool CImageProcessor::Fits(const QImage& bitmap) const
{
    return !bitmap.isNull() && bitmap.width() == m_width && bitmap.height() == m_height &&
           bitmap.depth() == 32 && bitmap.format() != QImage::Format_ARGB32_Premultiplied;
}

// Works in place when nobody else shares the pixels and the filter does not need the old ones.
// Otherwise `bitmap` becomes a new image and `pixels.source` keeps the old data alive for reading.
// The new image starts uninitialised, so the filter must write each row or call CopyRow for it. On
// false the bitmap is unchanged.
bool CImageProcessor::Open(QImage& bitmap, Pixels& pixels, bool needSource) const
{
    if (!Fits(bitmap))
        return false;
    if (!needSource && bitmap.isDetached()) {
        pixels.out = bitmap.bits();
        pixels.outStride = bitmap.bytesPerLine();
        pixels.in = pixels.out;
        pixels.inStride = pixels.outStride;
        pixels.inPlace = true;
        return true;
    }
    QImage fresh(m_width, m_height, bitmap.format());
    if (fresh.isNull())
        return false;
    pixels.source = bitmap;
    bitmap = std::move(fresh); // the only owner, so writing does not copy
    pixels.in = pixels.source.constBits();
    pixels.inStride = pixels.source.bytesPerLine();
    pixels.out = bitmap.bits();
    pixels.outStride = bitmap.bytesPerLine();
    pixels.inPlace = false;
    return true;
}

void CImageProcessor::Pixels::CopyRow(int y, int width) const
{
    if (!inPlace)
        std::copy_n(InRow(y), width, OutRow(y));
}

// Input and output may be the same row, so `op` may depend only on the pixel it is given.
template <class Op> void CImageProcessor::ForEachPixel(QImage& bitmap, Op op)
{
    Pixels px;
    if (!Open(bitmap, px, false))
        return;
    const int width = m_width;
    try {
        RowBands::ForEach(m_height, width, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const QRgb* in = px.InRow(y);
                QRgb* out = px.OutRow(y);
                for (int x = 0; x < width; ++x)
                    out[x] = op(in[x]);
            }
        });
    } catch (...) {
        // A filter that fails leaves the pixels as far as it got.
    }
}

std::array<quint8, 256> CImageProcessor::BrightnessTable(int value)
{
    // Both branches give 1 near zero, so 0 changes nothing. A value of 51 gives 255 / 204 = 1.25:
    // 100 becomes 125, and from 204 up everything is 255. A value of -51 gives 0.8, turning 100
    // into 80.
    const double f = value <= 0 ? (value + 255) / 255.0 : 255.0 / (255 - value);
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = quint8(clampTruncate(f * i));
    return table;
}

void CImageProcessor::MapChannels(QImage& bitmap, const std::array<quint8, 256>& red,
                                  const std::array<quint8, 256>& green, const std::array<quint8, 256>& blue)
{
    // Tables of the channels already in their places, so a pixel costs three
    // look-ups and two ORs.
    std::array<quint32, 256> r{}, g{}, b{};
    for (int i = 0; i < 256; ++i) {
        r[i] = quint32(red[i]) << 16;
        g[i] = quint32(green[i]) << 8;
        b[i] = blue[i];
    }
    ForEachPixel(bitmap, [&](QRgb p) {
        // Alpha passes through untouched; the shifted tables cannot overlap, so OR joins them.
        return (p & 0xFF000000u) | r[(p >> 16) & 0xFF] | g[(p >> 8) & 0xFF] | b[p & 0xFF];
    });
}

void CImageProcessor::Brightness(QImage& bitmap, int value)
{
    m_table = BrightnessTable(value);
    MapChannels(bitmap, m_table, m_table, m_table);
}

void CImageProcessor::Contrast(QImage& bitmap, int value)
{
    // A value of -64 halves the range and lifts it by 64: 0 becomes 64, 128 stays and 255 becomes
    // 191. A value of 64 doubles and lowers it: 32 becomes 0, 64 stays and 160 reaches 255.
    const double f = value <= 0 ? (value + 128) / 128.0 : 128.0 / (128 - value);
    for (int i = 0; i < 256; ++i)
        m_table[i] = quint8(clampTruncate(f * i - value));
    MapChannels(bitmap, m_table, m_table, m_table);
}

void CImageProcessor::ColorBalance(QImage& bitmap, int red, int green, int blue)
{
    MapChannels(bitmap, BrightnessTable(red), BrightnessTable(green), BrightnessTable(blue));
}

void CImageProcessor::Invert(QImage& bitmap)
{
    // Flipping the eight bits of a channel turns v into 255 - v, so a second call restores the
    // picture.
    ForEachPixel(bitmap, [](QRgb p) { return p ^ 0x00FFFFFFu; });
}

void CImageProcessor::Grey(QImage& bitmap)
{
    ForEachPixel(bitmap, [](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        // Greys return early, so rounding in the weighted sum cannot darken them by one.
        if (r == g && g == b)
            return p;
        const quint32 y = quint32(clampTruncate(0.59 * g + 0.11 * b + 0.3 * r));
        return (p & 0xFF000000u) | (y << 16) | (y << 8) | y;
    });
}

void CImageProcessor::Threshold(QImage& bitmap, int level)
{
    ForEachPixel(bitmap, [level](QRgb p) {
        const int y = clampTruncate(0.11 * qBlue(p) + 0.59 * qGreen(p) + 0.3 * qRed(p));
        // The comparison is strict: at level 128, a brightness of 128 turns black and 129 white.
        return (p & 0xFF000000u) | (y > level ? 0x00FFFFFFu : 0u);
    });
}

void CImageProcessor::Solarize(QImage& bitmap, int level)
{
    for (int i = 0; i < 256; ++i)
        m_table[i] = quint8(i > level ? 255 - i : i);
    MapChannels(bitmap, m_table, m_table, m_table);
}
