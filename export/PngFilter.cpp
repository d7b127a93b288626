#include "export/PngFilter.h"

#include <cstdlib>
#include <cstring>

namespace {

// The neighbour nearest to a + b - c; written without branches so that
// the loop over a row can be made wide.
inline int paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

// The bytes taken as signed values, summed by size (a row's sum fits
// easily: 128 at most a byte).
long weight(const uchar* __restrict t, int length)
{
    unsigned sum = 0;
    for (int i = 0; i < length; ++i) {
        const uchar negated = uchar(-t[i]);
        sum += t[i] < negated ? t[i] : negated;
    }
    return long(sum);
}

// Each filter runs in a loop of its own, with the distance to the left
// pixel known, so that the compiler can make the simple ones wide.
template <int Bpp>
void filterRow(const uchar* __restrict row, const uchar* __restrict above, int length, uchar* out,
               QByteArray& scratch)
{
    scratch.resize(qsizetype(length) * 5);
    auto* trial = reinterpret_cast<uchar*>(scratch.data());
    uchar* __restrict sub = trial + length;
    uchar* __restrict up = trial + 2 * qsizetype(length);
    uchar* __restrict average = trial + 3 * qsizetype(length);
    uchar* __restrict paethed = trial + 4 * qsizetype(length);
    const int lead = length < Bpp ? length : Bpp;
    for (int i = 0; i < lead; ++i) {
        const int b = above ? above[i] : 0;
        sub[i] = row[i];
        up[i] = uchar(row[i] - b);
        average[i] = uchar(row[i] - (b >> 1));
        paethed[i] = uchar(row[i] - b); // with nothing on the left Paeth predicts the byte above
    }
    for (int i = lead; i < length; ++i)
        sub[i] = uchar(row[i] - row[i - Bpp]);
    if (above) {
        for (int i = lead; i < length; ++i)
            up[i] = uchar(row[i] - above[i]);
        for (int i = lead; i < length; ++i)
            average[i] = uchar(row[i] - ((row[i - Bpp] + above[i]) >> 1));
        for (int i = lead; i < length; ++i)
            paethed[i] = uchar(row[i] - paeth(row[i - Bpp], above[i], above[i - Bpp]));
    } else {
        for (int i = lead; i < length; ++i) {
            up[i] = row[i];
            average[i] = uchar(row[i] - (row[i - Bpp] >> 1));
            paethed[i] = uchar(row[i] - row[i - Bpp]);
        }
    }
    const uchar* filtered[5] = {row, sub, up, average, paethed};
    long best = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
        const long sum = weight(filtered[f], length);
        if (best < 0 || sum < best) {
            best = sum;
            bestFilter = f;
        }
    }
    out[0] = uchar(bestFilter);
    std::memcpy(out + 1, filtered[bestFilter], size_t(length));
}

} // namespace

namespace PngFilter {

void FilterRow(const uchar* row, const uchar* above, int length, int bytesPerPixel, uchar* out,
               QByteArray& scratch)
{
    switch (bytesPerPixel) {
    case 1:
        filterRow<1>(row, above, length, out, scratch);
        break;
    case 3:
        filterRow<3>(row, above, length, out, scratch);
        break;
    case 4:
        filterRow<4>(row, above, length, out, scratch);
        break;
    default:
        Q_ASSERT(false);
        break;
    }
}

} // namespace PngFilter
