#include "DrawingSupport.h"

#include "elements/CCalloutBL.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/HatchPattern.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kFill = 0xFFFFFF00;   // yellow
constexpr QRgb kSecond = 0xFF0000FF; // blue

CRectangle filledRect(int style, CardRect r = CardRect(20, 20, 120, 100))
{
    CRectangle e(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    e.m_fillStyle = style;
    e.m_fillColor = kFill;
    e.m_fillColor2 = kSecond;
    e.m_lineWidth = 0;
    return e;
}

} // namespace

TEST(FillStyle, ThirtyDrawsTheSameAsTwentyEight)
{
    CRectangle a = filledRect(28), b = filledRect(30);
    Canvas ca(QSize(300, 300), 2.0), cb(QSize(300, 300), 2.0);
    ca.Draw(a);
    cb.Draw(b);
    EXPECT_TRUE(ca.Image() == cb.Image());
    // and it is a gradient, not a flat fill
    EXPECT_NE(ca.At(70, 22), ca.At(70, 98));
}

// Every style fills inside the shape only: an ellipse leaves the corners of
// its rectangle and everything around it empty.
TEST(FillStyle, EveryStyleFillsInsideTheShapeAndNothingOutside)
{
    for (int style :
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
          23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 99}) {
        SCOPED_TRACE(style);
        CCircle e(QPoint(20, 20), QPoint(220, 120));
        e.m_fillStyle = style;
        e.m_fillColor = kFill;
        e.m_fillColor2 = kSecond;
        e.m_lineWidth = 0;
        Canvas c(QSize(500, 300), 2.0);
        c.Draw(e);
        // inside: the centre and points towards the edge
        for (QPointF p :
             {QPointF(120, 70), QPointF(40, 70), QPointF(200, 70), QPointF(120, 25), QPointF(120, 115)}) {
            if (style == 0)
                EXPECT_EQ(c.AlphaAt(p.x(), p.y()), 0);
            else
                EXPECT_EQ(c.AlphaAt(p.x(), p.y()), 255) << p.x() << "," << p.y();
        }
        // outside: the rectangle's corners beyond the ellipse and the space around
        EXPECT_FALSE(c.AnyInk(QRectF(20, 20, 12, 6)));
        EXPECT_FALSE(c.AnyInk(QRectF(208, 114, 12, 6)));
        EXPECT_FALSE(c.AnyInk(QRectF(0, 0, 250, 18)));
        EXPECT_FALSE(c.AnyInk(QRectF(0, 122, 250, 28)));
        EXPECT_FALSE(c.AnyInk(QRectF(222, 0, 28, 150)));
    }
}

// The gradients from a centre point cover the element's rectangle only;
// linear gradients and solid fills go on beyond it, into a callout's tip.
TEST(FillStyle, CentreGradientsLeaveACalloutsTipEmpty)
{
    for (int style : {1, 5, 25, 32, 37, 38, 42}) {
        SCOPED_TRACE(style);
        CCalloutBL e(QPoint(0, 0), QPoint(200, 100));
        e.m_fillStyle = style;
        e.m_lineWidth = 0;
        Canvas c(QSize(300, 200), 1.0);
        c.Draw(e);
        const bool covered = style < 37;
        EXPECT_EQ(c.AlphaAt(30, 130) > 0, covered); // inside the tip, below the rectangle
        EXPECT_EQ(c.AlphaAt(100, 50), 255);
    }
}

TEST(FillStyle, EveryHatchHasItsOwnTwoColourPattern)
{
    QSet<QByteArray> seen;
    for (int style = HatchPattern::kFirstStyle; style <= HatchPattern::kLastStyle; ++style) {
        QByteArray bits;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                bits.append(HatchPattern::IsForeground(style, x, y) ? '1' : '0');
        EXPECT_TRUE(bits.contains('1') && bits.contains('0')) << style;
        EXPECT_FALSE(seen.contains(bits)) << style;
        seen.insert(bits);
    }
}

// Each pattern pixel lands where the cell puts it, in the second fill colour
// (foreground) or the fill colour (background), at two device resolutions:
// the cell is a fixed size on the card and starts at the rectangle's corner.
TEST(FillStyle, HatchesShowTheirCellsInBothColoursAtAnyScale)
{
    const qreal pixel = HatchPattern::kCellSize / HatchPattern::kCellPixels;
    for (qreal scale : {3.2, 8.0}) {
        for (int style = HatchPattern::kFirstStyle; style <= HatchPattern::kLastStyle; ++style) {
            SCOPED_TRACE(QString("style %1 scale %2").arg(style).arg(scale).toStdString());
            CRectangle e = filledRect(style, CardRect(15, 25, 65, 75));
            Canvas c(QSize(int(80 * scale), int(80 * scale)), scale);
            c.Draw(e);
            // the second cell across and down, so the corner alignment counts
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const qreal cx = 15 + HatchPattern::kCellSize + (x + 0.5) * pixel;
                    const qreal cy = 25 + HatchPattern::kCellSize + (y + 0.5) * pixel;
                    const QRgb expected = HatchPattern::IsForeground(style, x, y) ? kSecond : kFill;
                    ASSERT_EQ(c.At(cx, cy), expected) << x << "," << y;
                }
            }
        }
    }
}

// At printer resolution (600 dots per inch) a hatch stays two clean colours.
TEST(FillStyle, HatchIsNotBlurredAtPrinterResolution)
{
    for (int style : {2, 9, 12, 15, 24}) {
        CRectangle e = filledRect(style, CardRect(0, 0, 40, 40));
        Canvas c(QSize(240, 240), 6.0);
        c.Draw(e);
        QSet<QRgb> colours;
        for (int y = 6; y < 234; ++y)
            for (int x = 6; x < 234; ++x)
                colours.insert(c.Image().pixel(x, y));
        EXPECT_EQ(colours, (QSet<QRgb>{kFill, kSecond})) << style;
    }
}

// On a small zoom no line of a hatch drops out: every row of a horizontal
// hatch a few pixels tall still shows some foreground.
TEST(FillStyle, HatchKeepsItsLinesWhenZoomedOut)
{
    CRectangle e = filledRect(7, CardRect(0, 0, 200, 200));
    Canvas c(QSize(120, 120), 0.6);
    c.Draw(e);
    int darkest = 255;
    for (int y = 2; y < 118; ++y)
        darkest = std::min(darkest, qRed(c.Image().pixel(60, y)));
    EXPECT_LT(darkest, 200); // the blue lines pull red down
    // and the background still dominates between them
    int lightest = 0;
    for (int y = 2; y < 118; ++y)
        lightest = std::max(lightest, qRed(c.Image().pixel(60, y)));
    EXPECT_GT(lightest, 230);
}

// Linear gradients: the colour at points of the rectangle as a fraction from
// the second fill colour to the fill colour.
TEST(FillStyle, LinearGradientsRunAsTheirStyleSays)
{
    struct Case
    {
        int style;
        QPointF at; // fraction of the rectangle
        double towardsFill;
    };
    const Case cases[] = {
        {25, {0.0, 0.5}, 0.0},
        {25, {0.5, 0.2}, 0.5},
        {25, {1.0, 0.5}, 1.0}, // horizontal
        {27, {0.0, 0.5}, 1.0},
        {27, {1.0, 0.5}, 0.0}, // reversed
        {28, {0.5, 0.0}, 0.0},
        {28, {0.3, 0.75}, 0.75},
        {28, {0.5, 1.0}, 1.0}, // vertical
        {30, {0.5, 0.0}, 0.0},
        {30, {0.5, 1.0}, 1.0},
        // diagonals run corner to corner; the other two corners are half-way
        {31, {0.0, 0.0}, 0.0},
        {31, {1.0, 1.0}, 1.0},
        {31, {1.0, 0.0}, 0.5},
        {31, {0.0, 1.0}, 0.5},
        {33, {0.0, 0.0}, 1.0},
        {33, {1.0, 1.0}, 0.0},
        {34, {1.0, 0.0}, 0.0},
        {34, {0.0, 1.0}, 1.0},
        {34, {0.0, 0.0}, 0.5},
        {36, {1.0, 0.0}, 1.0},
        {36, {0.0, 1.0}, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("style %1 at %2,%3").arg(k.style).arg(k.at.x()).arg(k.at.y()).toStdString());
        CRectangle e = filledRect(k.style, CardRect(0, 0, 400, 100));
        Canvas c(QSize(400, 100), 1.0);
        c.Draw(e);
        const qreal x = std::clamp(k.at.x() * 400, 0.5, 399.5), y = std::clamp(k.at.y() * 100, 0.5, 99.5);
        // a pixel's centre is half a pixel in: allow for that much of the ramp
        EXPECT_TRUE(Near(c.At(x, y), Mix(kSecond, kFill, k.towardsFill), 6))
            << std::hex << c.At(x, y) << " expected " << Mix(kSecond, kFill, k.towardsFill);
    }
}

// The bell-shaped blend starts and ends in the second fill colour, reaches
// the fill colour in the middle, and rises symmetrically in an S curve.
TEST(FillStyle, BellGradientsPeakInTheMiddle)
{
    for (int style : {26, 29, 32, 35}) {
        SCOPED_TRACE(style);
        CRectangle e = filledRect(style, CardRect(0, 0, 400, 400));
        Canvas c(QSize(400, 400), 1.0);
        c.Draw(e);
        // sample along the direction of the ramp
        auto at = [&](double t) {
            switch (style) {
            case 26:
                return c.At(t * 399 + 0.5, 200);
            case 29:
                return c.At(200, t * 399 + 0.5);
            case 32:
                return c.At(t * 399 + 0.5, t * 399 + 0.5);
            default:
                return c.At(399.5 - t * 399, t * 399 + 0.5);
            }
        };
        EXPECT_TRUE(Near(at(0.0), kSecond, 8));
        EXPECT_TRUE(Near(at(1.0), kSecond, 8));
        EXPECT_TRUE(Near(at(0.5), kFill, 8));
        // symmetric about the middle
        EXPECT_TRUE(Near(at(0.25), at(0.75), 6));
        // an S curve: slow at the ends, so an eighth of the way is still close to the start
        const int blueAtEighth = qBlue(at(0.125));
        EXPECT_GT(blueAtEighth, 200);
        EXPECT_LT(qBlue(at(0.25)), blueAtEighth);
    }
}

// The gradients from a centre point: the colour goes from the second fill
// colour at the centre point to the fill colour on the boundary, by the
// fraction of the way along the ray from the centre through the point.
TEST(FillStyle, CentreGradientsFollowTheRayFraction)
{
    struct Case
    {
        int style;
        QPointF at; // fraction of the rectangle
        double fraction;
    };
    const Case cases[] = {
        {37, {0.5, 0.5}, 0.0},    {37, {0.75, 0.5}, 0.5},  {37, {0.5, 0.9}, 0.8}, // ellipse
        {38, {0.02, 0.02}, 0.02}, {38, {0.5, 0.25}, 0.5},  {38, {0.25, 0.5}, 0.5},
        {38, {0.9, 0.3}, 0.9},                                                    // top-left
        {38, {0.6, 0.6}, 0.6},                                                    // its diagonal
        {39, {0.98, 0.02}, 0.02}, {39, {0.25, 0.5}, 0.75}, {39, {0.9, 0.6}, 0.6}, // top-right
        {40, {0.98, 0.98}, 0.02}, {40, {0.2, 0.9}, 0.8},                          // bottom-right
        {41, {0.02, 0.98}, 0.02}, {41, {0.7, 0.9}, 0.7},                          // bottom-left
        {42, {0.5, 0.5}, 0.0},    {42, {0.75, 0.5}, 0.5},  {42, {0.5, 0.9}, 0.8},
        {42, {0.1, 0.45}, 0.8}, // centre
        {42, {0.25, 0.25}, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("style %1 at %2,%3").arg(k.style).arg(k.at.x()).arg(k.at.y()).toStdString());
        CRectangle e = filledRect(k.style, CardRect(0, 0, 400, 200));
        Canvas c(QSize(400, 200), 1.0);
        c.Draw(e);
        const QRgb got = c.At(k.at.x() * 400, k.at.y() * 200);
        EXPECT_TRUE(Near(got, Mix(kSecond, kFill, k.fraction), 4))
            << std::hex << got << " expected " << Mix(kSecond, kFill, k.fraction);
    }
}

// A gradient drawn at four times the resolution shows the same colours at the
// same card points: it is laid out on the card, not on the device.
TEST(FillStyle, GradientsLookTheSameAtAnyResolution)
{
    for (int style : {25, 29, 33, 37, 39, 42}) {
        SCOPED_TRACE(style);
        CRectangle a = filledRect(style, CardRect(0, 0, 100, 80)), b = a;
        Canvas small(QSize(100, 80), 1.0), large(QSize(400, 320), 4.0);
        small.Draw(a);
        large.Draw(b);
        for (QPointF p : {QPointF(10.5, 10.5), QPointF(50.5, 40.5), QPointF(80.5, 20.5), QPointF(30.5, 70.5)})
            EXPECT_TRUE(Near(small.At(p.x(), p.y()), large.At(p.x(), p.y()), 3)) << p.x() << "," << p.y();
    }
}

TEST(FillStyle, OpacityGoesIntoTheFillAndStaysInTheElement)
{
    CRectangle e = filledRect(1);
    e.m_fillColor = 0xFFFFFFFF;
    e.m_opacity = 128;
    Canvas c(QSize(300, 300), 2.0);
    c.Draw(e);
    EXPECT_EQ(c.At(70, 60), 0x80FFFFFFu);
    EXPECT_EQ(e.m_fillColor, 0x80FFFFFFu);
    EXPECT_EQ(e.m_fillColor2, 0x800000FFu);
    // drawing again changes nothing
    Canvas again(QSize(300, 300), 2.0);
    again.Draw(e);
    EXPECT_TRUE(again.Image() == c.Image());
    EXPECT_EQ(e.m_fillColor, 0x80FFFFFFu);
}

// The samples of a rectangle gradient are kept between drawings; another
// pair of colours must still get its own.
TEST(FillStyle, RectangleGradientFollowsItsColours)
{
    auto draw = [](QRgb fill, QRgb second) {
        CRectangle r(QPoint(0, 0), QPoint(100, 100));
        r.m_fillStyle = 42; // centre colour in the middle
        r.m_lineWidth = 0;
        r.m_fillColor = fill;
        r.m_fillColor2 = second;
        return Canvas(QSize(100, 100), 1.0).Draw(r).At(50, 50);
    };
    EXPECT_EQ(draw(0xFFFFFFFF, 0xFF0000FF), draw(0xFFFFFFFF, 0xFF0000FF));
    EXPECT_NE(draw(0xFFFFFFFF, 0xFF0000FF), draw(0xFFFFFFFF, 0xFFFF0000));
    EXPECT_GT(qRed(draw(0xFFFFFFFF, 0xFFFF0000)), 200);
    EXPECT_LT(qRed(draw(0xFFFFFFFF, 0xFF0000FF)), 60);
}
