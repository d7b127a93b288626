#pragma once

#include <QImage>
#include <QtGlobal>
#include <array>

// The per-pixel filters of the picture tools, built for one effect on a
// picture of one size. The bitmaps are 32-bit (ARGB32 for a picture, RGB32
// for a device copy of it); every filter leaves the alpha byte as it was and
// does nothing to a bitmap of another size or depth. Channels are bytes;
// floating-point results are clamped to 0..255 and then truncated.
//
// The filters catch their own failures and return quietly; the picture then
// keeps the pixels it had.
class CImageProcessor
{
public:
    // Takes its size from `picture`.
    explicit CImageProcessor(const QImage& picture);
    CImageProcessor(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // --- tone and colour (one table look-up per channel)
    // v from -250 to 250: darker below 0, brighter above.
    void Brightness(QImage& bitmap, int value);
    // v from -115 to 115: flatter below 0, steeper above.
    void Contrast(QImage& bitmap, int value);
    // A brightness table for each of red, green and blue.
    void ColorBalance(QImage& bitmap, int red, int green, int blue);
    void Invert(QImage& bitmap);
    // Pixels that are not grey already take their luminance.
    void Grey(QImage& bitmap);
    // White where the luminance is above `level`, black elsewhere.
    void Threshold(QImage& bitmap, int level);
    // Channels above `level` are inverted.
    void Solarize(QImage& bitmap, int level);

    // --- neighbourhood filters (each output pixel from the untouched input)
    // An s x s kernel, row by row; each channel becomes
    // clamp(sum / divisor + bias), or clamp(sum + bias) with divisor 0.
    // Only pixels of the border band are changed: rows above bandHeight or
    // below height - bandHeight, columns left of bandWidth or right of
    // width - bandWidth. -1 stands for the whole width or height.
    void Convolve(QImage& bitmap, const int* kernel, int size, int divisor, int bias, int bandWidth = -1,
                  int bandHeight = -1);
    // Grey relief: each pixel against its neighbour `depth` pixels down and
    // to the right (clamped to the picture).
    void Emboss(QImage& bitmap, int depth);
    // A box blur of type 1 to 5 (3 x 3 to 11 x 11) over the border band.
    void BlurredBorder(QImage& bitmap, int type, int bandWidth, int bandHeight);

    // --- edge filters
    // Fades the selected sides (Side bits) into `backColor` (a colour
    // reference) over `sizePercent` of the width or height.
    void Fade(QImage& bitmap, int sizePercent, int sides, qint32 backColor);
    // Lightens the top and left and darkens the bottom and right border
    // strips, `sizePercent` of the smaller side wide.
    void Bevel(QImage& bitmap, int sizePercent);

private:
    // Where a filter reads and writes. A picture that shares its pixels (with
    // the preview copy, an undo snapshot) gets fresh pixels to write while
    // the filter reads the shared ones: one pass instead of a copy and a
    // pass. Filters that read neighbours always get such a source.
    struct Pixels
    {
        QImage source; // keeps the pixels read alive
        const uchar* in = nullptr;
        qsizetype inStride = 0;
        uchar* out = nullptr;
        qsizetype outStride = 0;
        bool inPlace = false;

        const QRgb* InRow(int y) const { return reinterpret_cast<const QRgb*>(in + y * inStride); }
        QRgb* OutRow(int y) const { return reinterpret_cast<QRgb*>(out + y * outStride); }
        // Brings row y of the source into the output, for filters that then
        // change it in place.
        void CopyRow(int y, int width) const;
    };
    // False when the bitmap does not fit or there is no memory for new
    // pixels; the bitmap is then unchanged.
    bool Open(QImage& bitmap, Pixels& pixels, bool needSource) const;
    bool Fits(const QImage& bitmap) const;
    // A brightness table: f x i, f = (v + 255) / 255 for v <= 0, else
    // 255 / (255 - v).
    static std::array<quint8, 256> BrightnessTable(int value);
    // Maps blue, green and red of every pixel through the tables.
    void MapChannels(QImage& bitmap, const std::array<quint8, 256>& red, const std::array<quint8, 256>& green,
                     const std::array<quint8, 256>& blue);
    // Runs `op(QRgb)` -> QRgb over every pixel, row-parallel.
    template <class Op> void ForEachPixel(QImage& bitmap, Op op);

    int m_width = 0;
    int m_height = 0;
    std::array<quint8, 256> m_table{};
};
