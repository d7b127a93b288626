// Neighbourhood filters. Each output pixel is computed from the picture as it
// was before the filter: the filter reads a copy and writes the picture, so
// the rows can be done in parallel and a blur spreads evenly in every
// direction.
#include "picture/CImageProcessor.h"

#include "picture/RowBands.h"

#include <algorithm>
#include <vector>

namespace {

inline quint32 channel(int sum, int divisor, int bias)
{
    return quint32(std::clamp((divisor != 0 ? sum / divisor : sum) + bias, 0, 255));
}

struct Convolution
{
    const int* kernel;
    int size;
    int radius;
    int divisor;
    int bias;
    int width;

    // One pixel of output from the source rows around it (`rows[dy]` is the
    // clamped row dy - radius away). `Inside` says that no column needs
    // clamping.
    template <bool Inside> QRgb Pixel(const QRgb* const* rows, int x, QRgb original) const
    {
        int r = 0, g = 0, b = 0;
        const int* weight = kernel;
        for (int dy = 0; dy < size; ++dy) {
            const QRgb* row = rows[dy];
            for (int dx = -radius; dx < size - radius; ++dx, ++weight) {
                const int sx = Inside ? x + dx : std::clamp(x + dx, 0, width - 1);
                const QRgb p = row[sx];
                r += *weight * int((p >> 16) & 0xFF);
                g += *weight * int((p >> 8) & 0xFF);
                b += *weight * int(p & 0xFF);
            }
        }
        return (original & 0xFF000000u) | (channel(r, divisor, bias) << 16) |
               (channel(g, divisor, bias) << 8) | channel(b, divisor, bias);
    }

    void Span(const QRgb* const* rows, const QRgb* source, QRgb* out, int from, int to) const
    {
        const int insideFrom = radius;
        const int insideTo = width - (size - radius - 1); // first column that needs clamping again
        for (int x = from; x < to; ++x) {
            if (x >= insideFrom && x < insideTo)
                out[x] = Pixel<true>(rows, x, source[x]);
            else
                out[x] = Pixel<false>(rows, x, source[x]);
        }
    }
};

// A kernel whose entries are all one weight w but for its centre c (a box
// blur, a sharpen) sums to w x (the box sum) + (c - w) x (the pixel itself).
// The box sums add up column by column and then along the row: the same
// sums, in far fewer additions.
struct BoxForm
{
    int weight = 0;
    int centreExtra = 0;
};
bool boxForm(const int* kernel, int size, BoxForm& form)
{
    const int radius = size / 2;
    const int centre = radius * size + radius;
    const int weight = kernel[0]; // a corner, or the only entry
    for (int i = 0; i < size * size; ++i) {
        if (i != centre && kernel[i] != weight)
            return false;
    }
    form.weight = weight;
    form.centreExtra = kernel[centre] - weight;
    return true;
}

void boxRow(const QRgb* const* rows, const QRgb* source, QRgb* out, int size, int radius, const BoxForm& form,
            int divisor, int bias, int width, std::vector<int>& columns)
{
    columns.assign(size_t(width) * 3, 0);
    for (int dy = 0; dy < size; ++dy) {
        const QRgb* row = rows[dy];
        int* c = columns.data();
        for (int x = 0; x < width; ++x, c += 3) {
            const QRgb p = row[x];
            c[0] += int((p >> 16) & 0xFF);
            c[1] += int((p >> 8) & 0xFF);
            c[2] += int(p & 0xFF);
        }
    }
    // The running sum over columns x - radius .. x + size - radius - 1,
    // clamped to the row at both ends.
    int r = 0, g = 0, b = 0;
    const auto col = [&](int x) { return columns.data() + size_t(std::clamp(x, 0, width - 1)) * 3; };
    for (int dx = -radius; dx < size - radius; ++dx) {
        const int* c = col(dx);
        r += c[0];
        g += c[1];
        b += c[2];
    }
    const int w = form.weight;
    const int e = form.centreExtra;
    for (int x = 0; x < width; ++x) {
        const QRgb p = source[x];
        const int pr = int((p >> 16) & 0xFF), pg = int((p >> 8) & 0xFF), pb = int(p & 0xFF);
        out[x] = (p & 0xFF000000u) | (channel(w * r + e * pr, divisor, bias) << 16) |
                 (channel(w * g + e * pg, divisor, bias) << 8) | channel(w * b + e * pb, divisor, bias);
        const int* leaving = col(x - radius);
        const int* coming = col(x + size - radius);
        r += coming[0] - leaving[0];
        g += coming[1] - leaving[1];
        b += coming[2] - leaving[2];
    }
}

} // namespace

void CImageProcessor::Convolve(QImage& bitmap, const int* kernel, int size, int divisor, int bias,
                               int bandWidth, int bandHeight)
{
    Pixels px;
    if (!kernel || size < 1 || !Open(bitmap, px, true))
        return;
    try {
        const int width = m_width;
        const int height = m_height;
        const int bx = bandWidth < 0 ? width : bandWidth;
        const int by = bandHeight < 0 ? height : bandHeight;
        const Convolution conv{kernel, size, size / 2, divisor, bias, width};
        BoxForm form;
        const bool box = boxForm(kernel, size, form);

        RowBands::ForEach(height, width, [&](int first, int end) {
            std::vector<const QRgb*> rows(size_t(size), nullptr);
            std::vector<int> columns;
            for (int y = first; y < end; ++y) {
                for (int dy = 0; dy < size; ++dy) {
                    const int sy = std::clamp(y + dy - conv.radius, 0, height - 1);
                    rows[size_t(dy)] = px.InRow(sy);
                }
                const QRgb* in = px.InRow(y);
                QRgb* out = px.OutRow(y);
                if (y < by || y > height - by) {
                    if (box)
                        boxRow(rows.data(), in, out, size, conv.radius, form, divisor, bias, width, columns);
                    else
                        conv.Span(rows.data(), in, out, 0, width);
                    continue;
                }
                // Between the top and bottom bands only the side bands change.
                px.CopyRow(y, width);
                const int leftEnd = std::clamp(bx, 0, width);
                conv.Span(rows.data(), in, out, 0, leftEnd);
                conv.Span(rows.data(), in, out, std::max(leftEnd, width - bx + 1), width);
            }
        });
    } catch (...) {
        // The picture keeps what was written so far.
    }
}

void CImageProcessor::Emboss(QImage& bitmap, int depth)
{
    Pixels px;
    if (!Open(bitmap, px, true))
        return;
    try {
        const int width = m_width;
        const int height = m_height;
        RowBands::ForEach(height, width, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const QRgb* in = px.InRow(y);
                const QRgb* below = px.InRow(std::min(y + depth, height - 1));
                QRgb* out = px.OutRow(y);
                for (int x = 0; x < width; ++x) {
                    const QRgb p = in[x];
                    const QRgb n = below[std::min(x + depth, width - 1)];
                    const int v = ((qBlue(p) - qBlue(n) + 128) + (qGreen(p) - qGreen(n) + 128) +
                                   (qRed(p) - qRed(n) + 128)) /
                                  3;
                    const quint32 grey = quint32(std::clamp(v, 0, 255));
                    out[x] = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
                }
            }
        });
    } catch (...) {
    }
}

void CImageProcessor::BlurredBorder(QImage& bitmap, int type, int bandWidth, int bandHeight)
{
    if (type < 1 || type > 5)
        return;
    const int size = 2 * type + 1;
    const std::vector<int> ones(size_t(size * size), 1);
    Convolve(bitmap, ones.data(), size, size * size, 0, bandWidth, bandHeight);
}
