/*
 * Reduces a picture to an indexed one of at most 256 colours. A picture with few enough colours
 * keeps them exactly and skips the rest. Otherwise its pixels are gathered into a coarse
 * histogram, a median cut splits the occupied bins into boxes, and each box's mean colour becomes
 * a palette entry. The pixels are then mapped to that palette row by row, each one's colour error
 * being spread over its unvisited neighbours. Both paths read rows as 32-bit pixels, so the
 * conversion to RGB32 must come first.
 */
#include "export/ColorQuantizer.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The histogram keeps 5 bits of each channel; the palette entries are the
// exact means of the pixels that fall into their boxes.
constexpr int kHistogramBits = 5;
constexpr int kHistogramShift = 8 - kHistogramBits;
constexpr int kBinCount = 1 << (3 * kHistogramBits);

// Totals of the pixels in one histogram cell. Keeping sums and squares per channel lets the mean
// and error of any group of bins be found without going back to the pixels.
struct Bin
{
    quint64 count = 0;
    std::array<quint64, 3> sum{};
    std::array<quint64, 3> squares{};
};

// Packs the top five bits of each channel into an index below kBinCount: red 200, green 100, blue
// 50 become 25, 12 and 6, giving 25 * 1024 + 12 * 32 + 6 = 25990.
int binOf(QRgb c)
{
    return ((qRed(c) >> kHistogramShift) << (2 * kHistogramBits)) |
           ((qGreen(c) >> kHistogramShift) << kHistogramBits) | (qBlue(c) >> kHistogramShift);
}

std::array<int, 3> channels(QRgb c)
{
    return {qRed(c), qGreen(c), qBlue(c)};
}

// A box of the median cut: a run of the occupied bins.
struct Box
{
    size_t begin = 0;
    size_t end = 0;
    double error = 0; // sum of squared distances of its pixels from their mean
};

// Boxes are ranges of m_occupied that never overlap. Splitting one reorders only its own range, so
// the others stay valid.
class MedianCut
{
public:
    // Keeps a reference to `bins`, which must outlive this object. Empty bins are left out, so
    // every box has a pixel count above zero to divide by.
    MedianCut(const std::vector<Bin>& bins) : m_bins(bins)
    {
        for (int i = 0; i < kBinCount; ++i) {
            if (m_bins[size_t(i)].count > 0)
                m_occupied.push_back(i);
        }
    }

    // Returns fewer than `maxColors` colours when every box is down to a single bin. At least one
    // bin must be occupied.
    QList<QRgb> palette(int maxColors)
    {
        std::vector<Box> boxes{makeBox(0, m_occupied.size())};
        while (int(boxes.size()) < maxColors) {
            // Split the box that holds the most error and can still be split.
            auto worst = boxes.end();
            for (auto it = boxes.begin(); it != boxes.end(); ++it) {
                if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error))
                    worst = it;
            }
            if (worst == boxes.end())
                break;
            // A copy, because the slot is overwritten with the first half while the end is still
            // needed; the push_back comes last as it may invalidate `worst`.
            const Box box = *worst;
            const size_t middle = split(box);
            *worst = makeBox(box.begin, middle);
            boxes.push_back(makeBox(middle, box.end));
        }
        QList<QRgb> colors;
        colors.reserve(qsizetype(boxes.size()));
        for (const Box& box : boxes)
            colors.append(meanOf(box));
        return colors;
    }

private:
    Box makeBox(size_t begin, size_t end) const
    {
        Box box{begin, end, 0};
        quint64 count = 0;
        std::array<double, 3> sum{};
        double squares = 0;
        for (size_t i = begin; i < end; ++i) {
            const Bin& bin = m_bins[size_t(m_occupied[i])];
            count += bin.count;
            for (int c = 0; c < 3; ++c) {
                sum[c] += double(bin.sum[c]);
                squares += double(bin.squares[c]);
            }
        }
        // The sum of squares less the squared sum over the count: for values 10 and 20 in one
        // channel, 500 - 900 / 2 = 50, which is 25 + 25 about the mean of 15.
        box.error = squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / double(count);
        return box;
    }

    double binMean(int bin, int channel) const
    {
        const Bin& b = m_bins[size_t(bin)];
        return double(b.sum[channel]) / double(b.count);
    }

    // Orders the box's bins along the channel in which their means spread
    // most and returns where the pixel count reaches half.
    size_t split(const Box& box)
    {
        int axis = 0;
        double widest = -1;
        for (int c = 0; c < 3; ++c) {
            double weighted = 0, squares = 0;
            quint64 count = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                const Bin& bin = m_bins[size_t(m_occupied[i])];
                weighted += double(bin.sum[c]);
                squares += double(bin.sum[c]) * double(bin.sum[c]) / double(bin.count);
                count += bin.count;
            }
            // Spread between the bins' means, weighted by their pixels: single pixels at 10 and 30
            // give 1000 - 1600 / 2 = 200. Variation inside a bin is ignored, since a bin cannot be
            // split.
            const double spread = squares - weighted * weighted / double(count);
            if (spread > widest) {
                widest = spread;
                axis = c;
            }
        }
        const auto first = m_occupied.begin() + std::ptrdiff_t(box.begin);
        const auto last = m_occupied.begin() + std::ptrdiff_t(box.end);
        std::sort(first, last, [&](int a, int b) {
            const double ma = binMean(a, axis), mb = binMean(b, axis);
            // Equal means fall back to the bin number, so the order does not depend on the sort.
            return ma < mb || (ma == mb && a < b);
        });
        quint64 total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += m_bins[size_t(m_occupied[i])].count;
        quint64 running = 0;
        // Stops short of the last bin so that neither half is empty. Counts of 5, 3 and 2 split
        // after the first bin, as 2 * 5 reaches the total of 10.
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            running += m_bins[size_t(m_occupied[i])].count;
            if (2 * running >= total)
                return i + 1;
        }
        return box.end - 1;
    }

    QRgb meanOf(const Box& box) const
    {
        quint64 count = 0;
        std::array<quint64, 3> sum{};
        for (size_t i = box.begin; i < box.end; ++i) {
            const Bin& bin = m_bins[size_t(m_occupied[i])];
            count += bin.count;
            for (int c = 0; c < 3; ++c)
                sum[c] += bin.sum[c];
        }
        // Adding half the count rounds to nearest: a sum of 31 over 2 pixels gives 16.
        auto mean = [&](int c) { return int((sum[c] + count / 2) / count); };
        return qRgb(mean(0), mean(1), mean(2));
    }

    const std::vector<Bin>& m_bins;
    std::vector<int> m_occupied;
};

// Nearest palette entry, remembered per cell of 6 bits a channel.
class NearestColor
{
public:
    // One slot for each of the 64 * 64 * 64 cells; -1 marks a cell not searched yet. The palette
    // is held by reference and must outlive this object.
    explicit NearestColor(const QList<QRgb>& palette) : m_palette(palette), m_cache(1 << 18, -1) {}

    int operator()(int r, int g, int b)
    {
        const int cell = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
        int16_t& entry = m_cache[size_t(cell)];
        // Searches from the middle of the cell, not the pixel itself, so the answer does not
        // depend on which pixel came first: 200 to 203 all search as 202.
        if (entry < 0)
            entry = int16_t(search((r & ~3) | 2, (g & ~3) | 2, (b & ~3) | 2));
        return entry;
    }

private:
    int search(int r, int g, int b) const
    {
        int best = 0;
        int bestDistance = INT_MAX;
        for (qsizetype i = 0; i < m_palette.size(); ++i) {
            const int dr = qRed(m_palette[i]) - r, dg = qGreen(m_palette[i]) - g,
                      db = qBlue(m_palette[i]) - b;
            const int distance = dr * dr + dg * dg + db * db;
            // On a tie the earlier palette entry wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        return best;
    }

    const QList<QRgb>& m_palette;
    std::vector<int16_t> m_cache;
};

int clampChannel(int v)
{
    return std::clamp(v, 0, 255);
}

// The picture's own colours when there are no more than `maxColors` of them.
bool exactPalette(const QImage& rgb, int maxColors, QList<QRgb>* palette)
{
    QHash<QRgb, int> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Differs from the first pixel, so that one is never skipped as a repeat.
        QRgb last = ~line[0];
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] == last)
                continue;
            last = line[x];
            seen.insert(last | 0xFF000000u, 0);
            // Gives up at the first colour too many, leaving `palette` untouched.
            if (seen.size() > maxColors)
                return false;
        }
    }
    *palette = seen.keys();
    // Hash order is arbitrary; sorting gives the same colour table each time.
    std::sort(palette->begin(), palette->end());
    return true;
}

QImage mapExactly(const QImage& rgb, const QList<QRgb>& palette)
{
    // Keys carry full alpha, as in exactPalette, so every pixel is found. The palette has at most
    // 256 entries, so an index fits a byte.
    QHash<QRgb, uchar> index;
    for (qsizetype i = 0; i < palette.size(); ++i)
        index.insert(palette[i], uchar(i));
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            target[x] = index.value(line[x] | 0xFF000000u);
    }
    return out;
}

// Floyd-Steinberg error diffusion, left to right in every row. Pixel x has its error at slot x +
// 1, so the neighbours at x - 1 and x + 1 need no edge tests.
QImage mapWithDithering(const QImage& rgb, const QList<QRgb>& palette)
{
    const int width = rgb.width();
    NearestColor nearest(palette);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    // Errors in sixteenths, one slot of margin on each side.
    std::vector<int> current(size_t(width + 2) * 3, 0), next(size_t(width + 2) * 3, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = out.scanLine(y);
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < width; ++x) {
            const std::array<int, 3> source = channels(line[x]);
            std::array<int, 3> wanted;
            int* error = &current[size_t(x + 1) * 3];
            for (int c = 0; c < 3; ++c) {
                const int e = error[c];
                // Rounds sixteenths to the nearest whole, halves away from zero, alike for both
                // signs: 24 adds 2 and -24 takes 2 away.
                wanted[c] = clampChannel(source[c] + (e >= 0 ? (e + 8) / 16 : -((8 - e) / 16)));
            }
            const int chosen = nearest(wanted[0], wanted[1], wanted[2]);
            target[x] = uchar(chosen);
            const std::array<int, 3> got = channels(palette[chosen]);
            for (int c = 0; c < 3; ++c) {
                // Measured from the clamped colour, so error that could not be shown is dropped
                // instead of piling up. The shares 7, 3, 5 and 1 make sixteen sixteenths, passing
                // on the whole difference.
                const int diff = wanted[c] - got[c];
                current[size_t(x + 2) * 3 + size_t(c)] += diff * 7;
                next[size_t(x) * 3 + size_t(c)] += diff * 3;
                next[size_t(x + 1) * 3 + size_t(c)] += diff * 5;
                next[size_t(x + 2) * 3 + size_t(c)] += diff;
            }
        }
        // The row below becomes current; the old buffer is cleared at the start of the next pass.
        current.swap(next);
    }
    return out;
}

} // namespace

QImage ColorQuantizer::Quantize(const QImage& picture, int maxColors)
{
    if (picture.isNull())
        return {};
    // The upper limit is what an 8-bit index can address.
    maxColors = std::clamp(maxColors, 2, 256);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);

    QList<QRgb> palette;
    if (exactPalette(rgb, maxColors, &palette))
        return mapExactly(rgb, palette);

    std::vector<Bin> bins(kBinCount);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            Bin& bin = bins[size_t(binOf(line[x]))];
            const std::array<int, 3> c = channels(line[x]);
            ++bin.count;
            for (int k = 0; k < 3; ++k) {
                bin.sum[k] += quint64(c[k]);
                bin.squares[k] += quint64(c[k] * c[k]);
            }
        }
    }
    palette = MedianCut(bins).palette(maxColors);
    return mapWithDithering(rgb, palette);
}
