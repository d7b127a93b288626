#include "DrawingSupport.h"

#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"

#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

CBtImage pictureAt(CardRect r, const QImage& picture)
{
    CBtImage e(QPoint(r.left, r.top), picture, 10000, 10000, false);
    e.ResizeTo(r);
    return e;
}

} // namespace

TEST(PictureElement, ShrinksByStepsUntilItFitsTheSection)
{
    struct Case
    {
        QSize picture, section, element;
    };
    const Case cases[] = {
        {{800, 600}, {425, 550}, {409, 307}}, {{1600, 1200}, {425, 550}, {335, 250}},
        {{300, 200}, {425, 550}, {300, 200}}, // small enough as it is
        {{415, 540}, {425, 550}, {415, 540}}, // exactly ten inside
        {{416, 100}, {425, 550}, {332, 80}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(k.picture.width()).arg(k.picture.height()).toStdString());
        const CBtImage e(QPoint(60, 70), solid(k.picture.width(), k.picture.height(), 0xFF336699),
                         k.section.width(), k.section.height(), false);
        EXPECT_EQ(e.GetRect(), CardRect(60, 70, 60 + k.element.width(), 70 + k.element.height()));
        EXPECT_EQ(e.m_pictureWidth, k.picture.width());
        EXPECT_EQ(e.m_pictureHeight, k.picture.height());
        EXPECT_EQ(e.m_kind, Kind::Picture);
        EXPECT_EQ(e.m_lineWidth, 0);
        EXPECT_EQ(e.m_lineColor, 0xFF000000u);
        EXPECT_EQ(e.m_fillStyle, 1);
        EXPECT_EQ(e.m_shadowOn, 0);
    }
}

// The key colour RGB(0xFD, 0xFE, 0xFF) turns transparent white; the
// transparency flag tells of every fully transparent pixel, as reading the
// card back tells of them.
TEST(PictureElement, KeyColourBecomesTransparent)
{
    QImage source(4, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, 0xFFFDFEFF);
    source.setPixel(1, 0, 0xFFFDFEFE); // one off: kept
    source.setPixel(2, 0, 0xFF102030);
    source.setPixel(3, 0, 0x80FDFEFF); // the key colour at half alpha is still the key colour
    const QImage before = source.copy();

    const CBtImage keyed(QPoint(0, 0), source, 1000, 1000, true);
    EXPECT_EQ(keyed.m_picture.format(), QImage::Format_ARGB32);
    EXPECT_EQ(keyed.m_picture.pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(keyed.m_picture.pixel(1, 0), 0xFFFDFEFEu);
    EXPECT_EQ(keyed.m_picture.pixel(2, 0), 0xFF102030u);
    EXPECT_EQ(keyed.m_picture.pixel(3, 0), 0x00FFFFFFu);
    EXPECT_EQ(keyed.m_hasTransparency, 1); // made transparent here is transparent all the same
    EXPECT_TRUE(source == before);         // the caller's picture is left alone

    source.setPixel(2, 0, 0x00102030);
    const CBtImage seeThrough(QPoint(0, 0), source, 1000, 1000, true);
    EXPECT_EQ(seeThrough.m_hasTransparency, 1);
    EXPECT_EQ(seeThrough.m_picture.pixel(2, 0), 0x00102030u);

    // without the flag the picture is taken as it is, and so is its own
    // transparency (a greeting picture's)
    const CBtImage plain(QPoint(0, 0), before, 1000, 1000, false);
    EXPECT_EQ(plain.m_picture.pixel(0, 0), 0xFFFDFEFFu);
    EXPECT_EQ(plain.m_hasTransparency, 0);
    const CBtImage plainSeeThrough(QPoint(0, 0), source, 1000, 1000, false);
    EXPECT_EQ(plainSeeThrough.m_hasTransparency, 1);

    // nothing transparent, nothing keyed: no flag
    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.fill(0xFF102030);
    EXPECT_EQ(CBtImage(QPoint(0, 0), opaque, 1000, 1000, true).m_hasTransparency, 0);
}

// A border of line width 1 is drawn with a 2-unit pen centred on the
// rectangle; the picture covers its inner half, so one unit shows outside.
TEST(PictureElement, BorderIsOneUnitWiderAndHalfCovered)
{
    for (int width : {0, 1, 3}) {
        SCOPED_TRACE(width);
        CBtImage e = pictureAt(CardRect(10, 10, 30, 30), solid(4, 4, 0xFF0000FF));
        e.m_lineWidth = width;
        e.m_lineColor = 0xFFFF0000;
        Canvas c(QSize(400, 400), 10.0);
        c.Draw(e);
        const qreal outside = width > 0 ? (width + 1) / 2.0 : 0.0;
        EXPECT_EQ(c.At(20, 10.05), 0xFF0000FFu); // the picture right at its edge
        if (width > 0) {
            EXPECT_EQ(c.At(20, 10 - outside + 0.05), 0xFFFF0000u);
            EXPECT_EQ(c.At(10 - outside + 0.05, 20), 0xFFFF0000u);
        }
        EXPECT_EQ(c.AlphaAt(20, 10 - outside - 0.05), 0);
    }
}

TEST(PictureElement, OpacityTouchesTheBorderButNotThePicture)
{
    CBtImage e = pictureAt(CardRect(10, 10, 30, 30), solid(4, 4, 0xFF0000FF));
    e.m_opacity = 100;
    e.m_lineWidth = 3;
    e.m_lineColor = 0xFFFF0000;
    Canvas c(QSize(400, 400), 10.0);
    c.Draw(e);
    EXPECT_EQ(c.At(20, 20), 0xFF0000FFu);
    EXPECT_EQ(c.At(20, 8.5), qRgba(255, 0, 0, 100));
}

TEST(PictureElement, ShadowIsARectangleUnlessUnfilled)
{
    for (int unfilled : {0, 1}) {
        SCOPED_TRACE(unfilled);
        CBtImage e = pictureAt(CardRect(10, 10, 30, 30), solid(4, 4, 0xFF0000FF));
        e.m_shadowOn = 1;
        e.m_unfilled = unfilled;
        e.m_fillStyle = 0; // drawing counts a picture as filled
        e.m_shadowOffsetX = 5;
        e.m_shadowOffsetY = 5;
        e.m_shadowColor = 0x0000FF00;
        e.m_shadowOpacity = 200;
        Canvas c(QSize(400, 400), 10.0);
        c.Draw(e);
        EXPECT_EQ(e.m_fillStyle, 1);
        EXPECT_EQ(c.At(20, 20), 0xFF0000FFu);
        if (unfilled == 0)
            EXPECT_EQ(c.At(33, 33), qRgba(0, 255, 0, 200));
        else
            EXPECT_EQ(c.AlphaAt(33, 33), 0);
    }
}

// A photo drawn much smaller than its pixels is averaged, not sampled: a
// fine checker board comes out an even grey.
TEST(PictureElement, LargePhotoShrinksSmoothly)
{
    QImage checker(2000, 1500, QImage::Format_ARGB32);
    for (int y = 0; y < 1500; ++y) {
        auto* row = reinterpret_cast<QRgb*>(checker.scanLine(y));
        for (int x = 0; x < 2000; ++x)
            row[x] = ((x + y) % 2) ? 0xFFFFFFFF : 0xFF000000;
    }
    CBtImage e = pictureAt(CardRect(0, 0, 2000, 1500), checker);
    Canvas c(QSize(203, 153), 203.0 / 2000.0);
    c.Draw(e);
    for (int y = 5; y < 148; y += 7)
        for (int x = 5; x < 198; x += 7)
            ASSERT_NEAR(qRed(c.Image().pixel(x, y)), 128, 24) << x << "," << y;
}

TEST(BackgroundPicture, StretchedAndTurnedWithNothingElse)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xFFFF0000);
    picture.setPixel(1, 0, 0xFF0000FF);
    CBkgImage e(picture, 200, 100);
    e.MoveTo(CardRect(50, 50, 250, 150));
    e.m_opacity = 0;
    e.m_shadowOn = 1;
    e.m_lineWidth = 5;
    Canvas c(QSize(300, 300), 1.0);
    c.Draw(e);
    EXPECT_EQ(c.At(60, 100), 0xFFFF0000u);
    EXPECT_EQ(c.At(240, 100), 0xFF0000FFu);
    EXPECT_EQ(c.AlphaAt(255, 155), 0); // no shadow
    EXPECT_EQ(c.AlphaAt(48, 100), 0);  // no border

    e.m_rotation = 90; // counter-clockwise: the left half turns to the bottom
    Canvas turned(QSize(300, 300), 1.0);
    turned.Draw(e);
    EXPECT_EQ(turned.At(150, 190), 0xFFFF0000u);
    EXPECT_EQ(turned.At(150, 10), 0xFF0000FFu);
}

// A photo shrunk for the screen is kept for the next drawing at that size;
// once its pixels change, the drawing shows the new ones.
TEST(PictureElement, ShrunkCopyFollowsThePicturesPixels)
{
    CBtImage e = pictureAt(CardRect(0, 0, 40, 40), solid(800, 800, 0xFF336699));
    EXPECT_EQ(Canvas(QSize(40, 40), 1.0).Draw(e).At(20, 20), 0xFF336699u);
    EXPECT_EQ(Canvas(QSize(40, 40), 1.0).Draw(e).At(20, 20), 0xFF336699u);
    e.m_picture.fill(0xFFCC2211);
    EXPECT_EQ(Canvas(QSize(40, 40), 1.0).Draw(e).At(20, 20), 0xFFCC2211u);
    // A copy changed on its own does not change the original's drawing.
    QImage copy = e.m_picture;
    copy.fill(0xFF00FF00);
    EXPECT_EQ(Canvas(QSize(40, 40), 1.0).Draw(e).At(20, 20), 0xFFCC2211u);
}
