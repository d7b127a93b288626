// Brightness, contrast, colour balance, invert, grey, black and white and
// solarize: pixel rules checked against values worked out by hand.
#include "PictureFixtures.h"
#include "elements/CBtImage.h"
#include "picture/CImageProcessor.h"
#include "picture/PictureEffect.h"

#include <gtest/gtest.h>

using PictureFixtures::Flat;

namespace {

// One channel value through effect `code` with value 1 = `v`.
int throughEffect(int code, int v, int channel)
{
    CBtImage element;
    element.m_picture = Flat(1, 1, qRgb(channel, channel, channel));
    EffectParams params;
    params.value1 = v;
    PictureEffect::Apply(element, code, params);
    return qRed(element.m_picture.pixel(0, 0));
}

QImage toned(const QImage& picture, int code, EffectParams params = {})
{
    CBtImage element;
    element.m_picture = picture;
    PictureEffect::Apply(element, code, params);
    return element.m_picture;
}

} // namespace

TEST(ToneEffects, ZeroSettingsChangeNothing)
{
    const QImage ramp = PictureFixtures::Ramp();
    EXPECT_EQ(toned(ramp, Effect::Brightness), ramp);
    EXPECT_EQ(toned(ramp, Effect::Contrast), ramp);
    EXPECT_EQ(toned(ramp, Effect::ColorBalance), ramp);
}

TEST(ToneEffects, TableValues)
{
    struct Case
    {
        int code, value, in, out;
    };
    const Case cases[] = {
        // Brightness 250: f = 255 / 5 = 51.
        {Effect::Brightness, 250, 4, 204},
        {Effect::Brightness, 250, 5, 255},
        {Effect::Brightness, 250, 0, 0},
        // Brightness -100: f = 155 / 255; 200 x f = 121.56.
        {Effect::Brightness, -100, 200, 121},
        {Effect::Brightness, -250, 255, 5},
        // Brightness 100: f = 255 / 155; 50 x f = 82.25.
        {Effect::Brightness, 100, 50, 82},
        // Contrast -115: f = 13 / 128, plus 115.
        {Effect::Contrast, -115, 0, 115},
        {Effect::Contrast, -115, 255, 140},
        {Effect::Contrast, -115, 100, 125},
        // Contrast 64: f = 2, minus 64.
        {Effect::Contrast, 64, 20, 0},
        {Effect::Contrast, 64, 100, 136},
        {Effect::Contrast, 64, 200, 255},
        // Black and white: the luminance of grey 101 comes to 100.99999...
        // and truncates to 100, not above the threshold; 102 is exact.
        {Effect::BlackAndWhite, 100, 101, 0},
        {Effect::BlackAndWhite, 100, 102, 255},
        {Effect::BlackAndWhite, 100, 100, 0},
        {Effect::BlackAndWhite, 255, 255, 0},
        {Effect::BlackAndWhite, 0, 1, 255},
        {Effect::BlackAndWhite, 0, 0, 0},
        // Solarize: above the level, inverted.
        {Effect::Solarize, 10, 10, 10},
        {Effect::Solarize, 10, 11, 244},
        {Effect::Solarize, 128, 200, 55},
    };
    for (const Case& c : cases)
        EXPECT_EQ(throughEffect(c.code, c.value, c.in), c.out)
            << c.code << " value " << c.value << " on " << c.in;
}

TEST(ToneEffects, ContrastMinus115KeepsEveryValueIn115To140)
{
    const QImage out = toned(PictureFixtures::Ramp(), Effect::Contrast, [] {
        EffectParams p;
        p.value1 = -115;
        return p;
    }());
    for (int x = 0; x < out.width(); ++x) {
        const QRgb p = out.pixel(x, 0);
        for (int c : {qRed(p), qGreen(p), qBlue(p)}) {
            EXPECT_GE(c, 115);
            EXPECT_LE(c, 140);
        }
    }
}

TEST(ToneEffects, ColorBalanceMapsEachChannelByItsOwnTable)
{
    EffectParams p;
    p.value1 = 250;  // red: x 51
    p.value2 = -250; // green: x 5 / 255
    p.value3 = 0;    // blue unchanged
    const QImage out = toned(Flat(1, 1, qRgba(3, 200, 77, 90)), Effect::ColorBalance, p);
    EXPECT_EQ(out.pixel(0, 0), qRgba(153, 3, 77, 90));
}

TEST(ToneEffects, InvertGreyAndSolarizeOnOnePixel)
{
    const QImage pixel = Flat(1, 1, qRgba(10, 100, 200, 77));
    EXPECT_EQ(toned(pixel, Effect::Invert).pixel(0, 0), qRgba(245, 155, 55, 77));
    // 0.59 x 100 + 0.11 x 200 + 0.3 x 10 = 84
    EXPECT_EQ(toned(pixel, Effect::Grey).pixel(0, 0), qRgba(84, 84, 84, 77));
    EffectParams level;
    level.value1 = 99;
    EXPECT_EQ(toned(pixel, Effect::Solarize, level).pixel(0, 0), qRgba(10, 155, 55, 77));
}

TEST(ToneEffects, GreyLeavesGreyPixelsAsTheyAre)
{
    for (int v : {0, 1, 128, 254, 255})
        EXPECT_EQ(toned(Flat(1, 1, qRgba(v, v, v, 200)), Effect::Grey).pixel(0, 0), qRgba(v, v, v, 200));
}

// Alpha is never touched: a transparent pixel stays transparent, a half
// transparent one keeps its alpha, through every colour and filter effect.
TEST(ToneEffects, AlphaSurvivesEveryColourEffect)
{
    const QImage busy = PictureFixtures::Busy(23, 17);
    EffectParams p;
    p.value1 = 20;
    p.value2 = -40;
    p.value3 = 90;
    for (int code : {Effect::Brightness, Effect::Contrast, Effect::ColorBalance, Effect::Invert, Effect::Grey,
                     Effect::BlackAndWhite, Effect::Blur, Effect::Emboss, Effect::Sharpen, Effect::Solarize,
                     Effect::FadeEdges, Effect::BeveledEdges}) {
        const QImage out = toned(busy, code, p);
        ASSERT_EQ(out.size(), busy.size()) << code;
        bool changed = false;
        for (int y = 0; y < busy.height(); ++y)
            for (int x = 0; x < busy.width(); ++x) {
                ASSERT_EQ(qAlpha(out.pixel(x, y)), qAlpha(busy.pixel(x, y)))
                    << code << " at " << x << "," << y;
                changed |= out.pixel(x, y) != busy.pixel(x, y);
            }
        EXPECT_TRUE(changed) << code;
    }
}

// Big enough to run on several threads: the result must not depend on how
// the rows were shared out.
TEST(ToneEffects, LargePictureMatchesSmallPictureRule)
{
    const QImage big = PictureFixtures::Busy(700, 400);
    CImageProcessor processor(big);
    QImage out = big;
    processor.Brightness(out, 60);
    const double f = 255.0 / 195.0;
    for (int y = 0; y < big.height(); y += 37)
        for (int x = 0; x < big.width(); x += 13) {
            const QRgb in = big.pixel(x, y);
            const auto t = [f](int c) { return std::min(255, int(f * c)); };
            EXPECT_EQ(out.pixel(x, y), qRgba(t(qRed(in)), t(qGreen(in)), t(qBlue(in)), qAlpha(in)));
        }
}
