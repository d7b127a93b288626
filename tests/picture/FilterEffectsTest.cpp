// Blur, sharpen, emboss and the blurred border, against a plain reference
// convolution that reads every neighbour from the untouched picture.
#include "PictureFixtures.h"
#include "elements/CBtImage.h"
#include "picture/CImageProcessor.h"
#include "picture/PictureEffect.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

QImage reference(const QImage& in, const std::vector<int>& kernel, int s, int divisor, int bx = -1,
                 int by = -1)
{
    const int w = in.width(), h = in.height();
    if (bx < 0)
        bx = w;
    if (by < 0)
        by = h;
    QImage out = in.copy();
    const int r = s / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!(y < by || y > h - by || x < bx || x > w - bx))
                continue;
            int sr = 0, sg = 0, sb = 0;
            for (int dy = -r; dy < s - r; ++dy)
                for (int dx = -r; dx < s - r; ++dx) {
                    const QRgb p = in.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    const int k = kernel[size_t((dy + r) * s + dx + r)];
                    sr += k * qRed(p);
                    sg += k * qGreen(p);
                    sb += k * qBlue(p);
                }
            const auto c = [divisor](int sum) { return std::clamp(sum / divisor, 0, 255); };
            out.setPixel(x, y, qRgba(c(sr), c(sg), c(sb), qAlpha(in.pixel(x, y))));
        }
    return out;
}

QImage filtered(const QImage& picture, int code, int value1 = 0)
{
    CBtImage element;
    element.m_picture = picture;
    EffectParams params;
    params.value1 = value1;
    PictureEffect::Apply(element, code, params);
    return element.m_picture;
}

const std::vector<int> kOnes5(25, 1);
const std::vector<int> kSharpen = {-1, -1, -1, -1, 15, -1, -1, -1, -1};

} // namespace

// A single bright dot spreads into an even 5 x 5 square: every neighbour gets
// the same share, above and below, left and right alike.
TEST(FilterEffects, BlurSpreadsEvenlyInEveryDirection)
{
    QImage dot = PictureFixtures::Flat(11, 11, qRgb(0, 0, 0));
    dot.setPixel(5, 5, qRgb(250, 125, 50));
    const QImage out = filtered(dot, Effect::Blur);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inside = std::abs(x - 5) <= 2 && std::abs(y - 5) <= 2;
            EXPECT_EQ(out.pixel(x, y), inside ? qRgb(10, 5, 2) : qRgb(0, 0, 0)) << x << "," << y;
        }
}

TEST(FilterEffects, BlurAndSharpenMatchTheReferenceAtEveryPixel)
{
    // Small pictures stay on one thread; the large one is shared out.
    for (const QSize size : {QSize(9, 7), QSize(3, 2), QSize(1, 1), QSize(620, 300)}) {
        const QImage busy = PictureFixtures::Busy(size.width(), size.height());
        EXPECT_EQ(filtered(busy, Effect::Blur), reference(busy, kOnes5, 5, 25)) << size.width();
        EXPECT_EQ(filtered(busy, Effect::Sharpen), reference(busy, kSharpen, 3, 7)) << size.width();
    }
}

TEST(FilterEffects, EmbossOfAFlatColourIsGrey128)
{
    const QImage out = filtered(PictureFixtures::Flat(6, 4, qRgba(200, 30, 90, 140)), Effect::Emboss, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(out.pixel(x, y), qRgba(128, 128, 128, 140));
}

TEST(FilterEffects, EmbossComparesWithTheNeighbourDepthPixelsAway)
{
    // Red grows by 30 per column: against a neighbour two columns on, a
    // pixel is 60 darker in red, so v = (128 - 60 + 128 + 128) / 3 = 108.
    const QImage ramp = PictureFixtures::Make(6, 3, [](int x, int) { return qRgb(30 * x, 0, 0); });
    const QImage out = filtered(ramp, Effect::Emboss, 2);
    EXPECT_EQ(qRed(out.pixel(0, 0)), 108);
    EXPECT_EQ(qRed(out.pixel(3, 1)), 108);
    // Column 4's neighbour is clamped to column 5: 30 darker, v = 118.
    EXPECT_EQ(qRed(out.pixel(4, 0)), 118);
    // The bottom-right pixel is its own neighbour.
    EXPECT_EQ(out.pixel(5, 2), qRgb(128, 128, 128));
}

TEST(FilterEffects, BlurredBorderChangesOnlyTheBand)
{
    const QImage busy = PictureFixtures::Busy(40, 30);
    for (int type = 1; type <= 5; ++type) {
        QImage out = busy;
        CImageProcessor(out).BlurredBorder(out, type, 6, 4);
        const int s = 2 * type + 1;
        EXPECT_EQ(out, reference(busy, std::vector<int>(size_t(s * s), 1), s, s * s, 6, 4)) << type;
        EXPECT_EQ(out.pixel(20, 15), busy.pixel(20, 15));
    }
    QImage untouched = busy;
    CImageProcessor(untouched).BlurredBorder(untouched, 6, 6, 4);
    EXPECT_EQ(untouched, busy);
}
