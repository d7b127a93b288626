#include "DrawingSupport.h"

#include "elements/CCalloutBL.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CRhombus.h"
#include "elements/CShapeSmile.h"
#include "elements/CShapeStar.h"
#include "elements/CShapeSun.h"

#include <gtest/gtest.h>

namespace {
constexpr QRgb kShadow = 0xFF00FF00; // colour reference 0x0000FF00 is green
}

TEST(ShapeDrawing, OutlineOnlyWithAPositiveWidth)
{
    for (int width : {0, -3, 1, 4}) {
        SCOPED_TRACE(width);
        CRectangle e(QPoint(20, 20), QPoint(120, 80));
        e.m_fillStyle = 0;
        e.m_lineWidth = width;
        e.m_lineColor = 0xFFFF0000;
        Canvas c(QSize(300, 200), 2.0);
        c.Draw(e);
        if (width <= 0) {
            EXPECT_EQ(c.InkCount(0), 0);
        } else {
            // the pen is centred on the outline, `width` card units wide
            EXPECT_EQ(c.At(20, 50), 0xFFFF0000u);
            EXPECT_EQ(c.AlphaAt(20 + width / 2.0 + 0.3, 50), 0);
            EXPECT_EQ(c.AlphaAt(20 - width / 2.0 - 0.3, 50), 0);
            EXPECT_EQ(c.AlphaAt(70, 50), 0);
        }
    }
}

TEST(ShapeDrawing, NoFillMeansNoShadowEither)
{
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        CRhombus e(QPoint(20, 20), QPoint(120, 80));
        e.m_fillStyle = style;
        e.m_lineWidth = 0;
        e.m_shadowOn = 1;
        e.m_shadowColor = Colors::toColorRef(kShadow);
        e.m_shadowOffsetX = 10;
        e.m_shadowOffsetY = 10;
        Canvas c(QSize(300, 200), 2.0);
        c.Draw(e);
        if (style == 0) {
            EXPECT_EQ(c.InkCount(0), 0);
        } else {
            EXPECT_EQ(c.At(70, 50), 0xFFFFFFFFu); // the fill
            EXPECT_EQ(c.At(125, 60), kShadow);    // the shadow beyond the right corner
        }
    }
}

TEST(ShapeDrawing, UnfilledShapesCastNoShadow)
{
    CCircle e(QPoint(20, 20), QPoint(120, 80));
    e.m_unfilled = 1;
    e.m_shadowOn = 1;
    e.m_lineWidth = 2;
    Canvas c(QSize(300, 200), 2.0);
    c.Draw(e);
    EXPECT_EQ(c.AlphaAt(70, 50), 0);
    EXPECT_EQ(c.AlphaAt(122, 54), 0);
    EXPECT_EQ(c.At(20, 50), 0xFF000000u);
}

// The shadow is moved in the shape's own turned frame: an ellipse turned by
// 90 degrees (counter-clockwise) throws a shadow meant to fall to the right
// upwards on the page.
TEST(ShapeDrawing, ShadowTurnsWithTheShape)
{
    CCircle e(QPoint(100, 100), QPoint(300, 200)); // centre (200, 150)
    e.m_rotation = 90;
    e.m_lineWidth = 0;
    e.m_shadowOn = 1;
    e.m_shadowColor = Colors::toColorRef(kShadow);
    e.m_shadowOffsetX = 30;
    e.m_shadowOffsetY = 0;
    Canvas c(QSize(400, 400), 1.0);
    c.Draw(e);
    // turned, the ellipse stands 100 wide and 200 high about its centre
    EXPECT_EQ(c.At(200, 150), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(200, 60), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(200, 40), kShadow); // the shadow reaches 30 above the top
    EXPECT_EQ(c.AlphaAt(200, 270), 0); // nothing below
    EXPECT_EQ(c.AlphaAt(270, 150), 0); // nor to the right, where an unturned shadow would fall
}

// Column 2 of cells 425 wide, a quarter-inch gap and a half-inch margin:
// 425 + 25 + 50 = 500 units to the right.
TEST(ShapeDrawing, PlacementShiftsIntoItsCell)
{
    CRectangle e(QPoint(10, 10), QPoint(60, 40));
    e.m_lineWidth = 0;
    e.m_fillColor = 0xFF123456;
    Placement placement;
    placement.column = 2;
    placement.cellWidth = 425;
    placement.horizontalGap = 0.25f;
    placement.leftMargin = 0.5f;
    Canvas c(QSize(600, 60), 1.0);
    c.Draw(e, placement);
    EXPECT_EQ(c.InkBounds(), QRectF(510, 10, 50, 30));
    EXPECT_EQ(e.GetRect(), CardRect(10, 10, 60, 40));
}

TEST(ShapeDrawing, CalloutTipHangsHalfAHeightBelowTheCorner)
{
    CCalloutBL e(QPoint(0, 0), QPoint(1000, 1000));
    e.m_fillStyle = 1;
    e.m_fillColor = 0xFF000000;
    e.m_lineWidth = 0;
    Canvas c(QSize(300, 400), 0.2);
    c.Draw(e);
    const QRectF ink = c.InkBounds();
    EXPECT_NEAR(ink.bottom(), 1500, 5);
    EXPECT_NEAR(ink.left(), 0, 5);
    EXPECT_GT(c.AlphaAt(20, 1470), 0);  // just inside the tip
    EXPECT_EQ(c.AlphaAt(700, 1100), 0); // beside the pointer
    // the pointer's base runs from (500, 1000) back to (250, 1000)
    EXPECT_EQ(c.AlphaAt(480, 1010), 255);
    EXPECT_EQ(c.AlphaAt(530, 1010), 0);
}

TEST(ShapeDrawing, StarIsRegularWhateverItsHeight)
{
    CShapeStar e(QPoint(0, 0), QPoint(1000, 400)); // centre (500, 200)
    e.m_fillStyle = 1;
    e.m_fillColor = 0xFF000000;
    e.m_lineWidth = 0;
    Canvas c(QSize(600, 600), 0.5, QPointF(0, 200));
    c.Draw(e);
    // the outer points at 72 and 288 degrees lie 475.5 below and above the centre
    const QRectF ink = c.InkBounds();
    EXPECT_NEAR(ink.bottom(), 200 + 475.5, 2.5);
    EXPECT_NEAR(ink.top(), 200 - 475.5, 2.5);
    EXPECT_GT(c.AlphaAt(654.5 - 4, 675.5 - 14), 0);
    EXPECT_GT(c.AlphaAt(654.5 - 4, -275.5 + 14), 0);
}

TEST(ShapeDrawing, SunRaysStartOutsideTheFace)
{
    struct Case
    {
        int height;
        double from, to; // right of the centre
    };
    for (const Case k : {Case{1000, 600, 800}, Case{400, 456.9, 609.3}}) {
        SCOPED_TRACE(k.height);
        CShapeSun e(QPoint(0, 0), QPoint(1000, k.height));
        e.m_fillStyle = 0;
        e.m_lineWidth = 0; // the rays are still drawn, as hairlines
        Canvas c(QSize(800, 600), 0.5);
        c.Draw(e);
        const double y = k.height / 2.0;
        auto rayAt = [&](double x) { return std::max(c.AlphaAt(x, y - 1), c.AlphaAt(x, y + 1)) > 0; };
        EXPECT_TRUE(rayAt(500 + k.from + 6));
        EXPECT_TRUE(rayAt(500 + (k.from + k.to) / 2));
        EXPECT_TRUE(rayAt(500 + k.to - 6));
        EXPECT_FALSE(rayAt(500 + k.from - 6));
        EXPECT_FALSE(rayAt(500 + k.to + 6));
    }
}

TEST(ShapeDrawing, SmileWithoutOutlineStillShowsItsFace)
{
    CShapeSmile e(QPoint(0, 0), QPoint(200, 200));
    e.m_fillStyle = 0;
    e.m_lineWidth = 0;
    e.m_lineColor = 0xFF000000;
    Canvas c(QSize(200, 200), 1.0);
    c.Draw(e);
    EXPECT_FALSE(c.AnyInk(QRectF(0, 90, 5, 20))); // no outline at the left of the face
    EXPECT_TRUE(c.AnyInk(QRectF(58, 68, 5, 5)));  // the left eye's edge (centre 70, 70, radius 10)
    EXPECT_FALSE(c.AnyInk(QRectF(67, 67, 6, 6))); // its middle stays open
    EXPECT_TRUE(c.AnyInk(QRectF(98, 138, 4, 8))); // the mouth's lowest point
}
