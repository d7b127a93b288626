// Fade, bevel and the drawn edges on whole pictures.
#include "PictureFixtures.h"
#include "elements/CBtImage.h"
#include "picture/PictureEffect.h"

#include <gtest/gtest.h>

using PictureFixtures::Flat;

namespace {

EffectParams edge(int size, int sides, qint32 backColor = 0x00FFFFFF, bool shadow = false)
{
    EffectParams p;
    p.value1 = size;
    p.left = (sides & Side::Left) != 0;
    p.top = (sides & Side::Top) != 0;
    p.right = (sides & Side::Right) != 0;
    p.bottom = (sides & Side::Bottom) != 0;
    p.backColor = backColor;
    p.shadow = shadow;
    return p;
}

QImage applied(const QImage& picture, int code, const EffectParams& params, bool hasTransparency = false)
{
    CBtImage element;
    element.m_picture = picture;
    element.m_hasTransparency = hasTransparency;
    PictureEffect::Apply(element, code, params);
    return element.m_picture;
}

} // namespace

TEST(FadeEdges, SidesFadeIntoTheBackColourWithTheRightColumnOneStepShort)
{
    // Size 20 of 100 columns: n = 20, a step of 255 / 20 = 12.75 per column.
    const QImage out =
        applied(Flat(100, 5, qRgb(0, 0, 0)), Effect::FadeEdges, edge(20, Side::Left | Side::Right));
    const auto red = [&](int x) { return qRed(out.pixel(x, 2)); };
    EXPECT_EQ(red(0), 255); // the outermost left column takes the colour fully
    EXPECT_EQ(red(1), 242);
    EXPECT_EQ(red(19), 12);
    for (int x = 20; x <= 80; ++x)
        EXPECT_EQ(out.pixel(x, 2), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(red(81), 12);
    EXPECT_EQ(red(99), 242); // ... the right one stops one step short
    // The fade goes toward the back colour's own channels (red in the low
    // byte of the colour reference).
    const QImage blue =
        applied(Flat(100, 5, qRgb(0, 0, 0)), Effect::FadeEdges, edge(20, Side::Left, 0x00FF0000));
    EXPECT_EQ(blue.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(FadeEdges, TopAndBottomFadeRowsAndCornersFadeTwice)
{
    const QImage out = applied(Flat(50, 40, qRgb(0, 0, 0)), Effect::FadeEdges, edge(10, Side::All));
    // m = 4 rows, step 63.75; n = 5 columns, step 51.
    EXPECT_EQ(qRed(out.pixel(25, 0)), 255);
    EXPECT_EQ(qRed(out.pixel(25, 3)), 63);
    EXPECT_EQ(qRed(out.pixel(25, 20)), 0);
    EXPECT_EQ(qRed(out.pixel(25, 39)), 191);
    // Corner (49, 39): right gives 4 x 51 = 204, then bottom moves the rest
    // (51) by 3 x 12.75 = 38.25.
    EXPECT_EQ(qRed(out.pixel(49, 39)), 242);
}

TEST(BevelEdges, LightensTopLeftAndDarkensBottomRightOnTheDiagonals)
{
    // 200 x 100, size 12: a = 12, f = 128 / 12.
    const QImage out = applied(Flat(200, 100, qRgba(120, 120, 120, 90)), Effect::BeveledEdges, edge(12, 0));
    const auto grey = [&](int x, int y) { return qRed(out.pixel(x, y)); };
    EXPECT_EQ(grey(100, 0), 248); // + trunc(f x 12) = 128
    EXPECT_EQ(grey(0, 50), 248);
    EXPECT_EQ(grey(5, 50), 194); // + trunc(f x 7) = 74
    EXPECT_EQ(grey(199, 50), 3); // - trunc(f x 11) = 117
    EXPECT_EQ(grey(100, 99), 3);
    EXPECT_EQ(grey(100, 50), 120);
    EXPECT_EQ(grey(12, 50), 120);
    EXPECT_EQ(grey(187, 50), 120);
    // On the diagonal the strips meet without overlap.
    EXPECT_EQ(grey(1, 1), 237); // top strip only: + trunc(f x 11)
    EXPECT_EQ(grey(0, 1), 248); // left strip only
    EXPECT_EQ(grey(199, 99), 3);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 90);
}

TEST(BevelEdges, SizesWhoseStepRoundsDownLightenBy127)
{
    // a = 25: f = 5.12 in single precision, f x 25 = 127.99...
    const QImage out = applied(Flat(100, 100, qRgb(0, 0, 0)), Effect::BeveledEdges, edge(25, 0));
    EXPECT_EQ(qRed(out.pixel(50, 0)), 127);
}

TEST(DrawnEdges, APictureTooNarrowForTheSizeIsLeftAlone)
{
    const QImage busy = PictureFixtures::Busy(20, 30);
    for (int code : {Effect::TornEdges, Effect::SawEdges, Effect::SharktoothEdges, Effect::WaveEdges})
        EXPECT_EQ(applied(busy, code, edge(15, Side::All)), busy) << code;
}

TEST(DrawnEdges, SidesTooShortForTeethDoNotStopTheOthers)
{
    // The left and right sides are shorter than two teeth; the top and bottom
    // still get theirs.
    const QImage red = Flat(200, 50, qRgb(255, 0, 0));
    for (int code : {Effect::SawEdges, Effect::SharktoothEdges}) {
        const QImage out = applied(red, code, edge(30, Side::All, 0x00FFFFFF));
        EXPECT_EQ(out.pixel(100, 25), qRgb(255, 0, 0)) << code;
        int cutInTopRow = 0;
        for (int x = 30; x < 170; ++x)
            cutInTopRow += out.pixel(x, 0) == qRgb(255, 255, 255);
        EXPECT_GT(cutInTopRow, 50) << code;
    }
}

TEST(DrawnEdges, CutPartsTakeTheBackColourAndTheRestIsKept)
{
    const QImage red = Flat(120, 90, qRgb(255, 0, 0));
    for (int code : {Effect::TornEdges, Effect::SawEdges, Effect::SharktoothEdges, Effect::WaveEdges}) {
        const QImage out = applied(red, code, edge(10, Side::All, 0x0000FF00));
        EXPECT_EQ(out.pixel(60, 45), qRgb(255, 0, 0)) << code;
        // The outermost corner is always cut away.
        EXPECT_EQ(out.pixel(0, 0), qRgb(0, 255, 0)) << code;
        int cut = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QRgb p = out.pixel(x, y);
                ASSERT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0)) << code << " at " << x << "," << y;
                cut += p != qRgb(255, 0, 0);
            }
        EXPECT_GT(cut, 0) << code;
    }
}

TEST(DrawnEdges, ShadowFallsIntoCutsRightOfAndBelowThePicture)
{
    const QImage red = Flat(150, 120, qRgb(255, 0, 0));
    const QImage out = applied(red, Effect::SawEdges, edge(20, Side::All, 0x00FFFFFF, true));
    const auto isGrey = [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 240; };
    int rightShadow = 0, bottomShadow = 0;
    for (int y = 30; y < 90; ++y)
        rightShadow += isGrey(out.pixel(149, y));
    for (int x = 30; x < 120; ++x)
        bottomShadow += isGrey(out.pixel(x, 119));
    EXPECT_GT(rightShadow, 0);
    EXPECT_GT(bottomShadow, 0);
    // No shadow reaches the outermost left column or top row: the picture
    // casts it down and to the right. There the cut is back colour and the
    // teeth's tips touch the edge.
    const auto shadowFree = [](QRgb p) { return p == qRgb(255, 255, 255) || p == qRgb(255, 0, 0); };
    for (int y = 0; y < 120; ++y)
        EXPECT_TRUE(shadowFree(out.pixel(0, y))) << y;
    for (int x = 0; x < 150; ++x)
        EXPECT_TRUE(shadowFree(out.pixel(x, 0))) << x;
    EXPECT_EQ(out.pixel(75, 60), qRgb(255, 0, 0));
}

TEST(DrawnEdges, TransparentPixelsStayTransparent)
{
    QImage picture = Flat(80, 60, qRgb(10, 200, 30));
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 50; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QImage out = applied(picture, Effect::TornEdges, edge(10, Side::All), true);
    EXPECT_EQ(qAlpha(out.pixel(40, 30)), 0);
    EXPECT_EQ(out.pixel(10 + 30, 10), qRgb(10, 200, 30));
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(DrawnEdges, OpacityOfThePictureComesBackAfterTheCut)
{
    CBtImage element;
    element.m_picture = Flat(80, 60, qRgba(10, 200, 30, 255));
    element.m_picture.setPixel(40, 30, qRgba(1, 2, 3, 0));
    element.m_hasTransparency = 1;
    element.m_opacity = 100;
    PictureEffect::Apply(element, Effect::WaveEdges, edge(4, Side::All));
    EXPECT_EQ(element.m_picture.pixel(20, 20), qRgba(10, 200, 30, 100));
    // A cut pixel is opaque back colour, which then takes the opacity too.
    EXPECT_EQ(element.m_picture.pixel(0, 0), qRgba(255, 255, 255, 100));
}
