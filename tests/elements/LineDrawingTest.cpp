#include "DrawingSupport.h"

#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"

#include <gtest/gtest.h>

namespace {

// The lengths of the runs of ink and gaps along row `y` from x0 to x1.
QList<int> runsAlong(const Canvas& c, int y, int x0, int x1)
{
    QList<int> runs;
    bool ink = qAlpha(c.Image().pixel(x0, y)) >= 128;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        const bool now = qAlpha(c.Image().pixel(x, y)) >= 128;
        if (now != ink) {
            runs.append(length);
            length = 0;
            ink = now;
        }
        ++length;
    }
    return runs; // the unfinished last run is left out
}

template <class T> T curveThrough(std::initializer_list<QPointF> points)
{
    T e(QPoint(0, 0), QPoint(0, 0));
    for (QPointF p : points)
        e.AddPoint(p);
    return e;
}

} // namespace

TEST(LineDrawing, LineOfWidthZeroIsAHairline)
{
    CLine e(QPoint(10, 50), QPoint(190, 50));
    e.m_lineWidth = 0;
    e.m_lineColor = 0xFF000000;
    Canvas c(QSize(200, 100), 1.0);
    c.Draw(e);
    // one device pixel thick, whatever the scale
    int rows = 0;
    for (int y = 40; y < 60; ++y)
        rows += qAlpha(c.Image().pixel(100, y)) > 0 ? 1 : 0;
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 2);
    Canvas big(QSize(800, 400), 4.0);
    CLine again = e;
    big.Draw(again);
    rows = 0;
    for (int y = 180; y < 220; ++y)
        rows += qAlpha(big.Image().pixel(400, y)) > 0 ? 1 : 0;
    EXPECT_LE(rows, 2);
}

TEST(LineDrawing, DirectionChoosesTheSegment)
{
    struct Case
    {
        qint32 direction;
        QPointF on, off;
    };
    const Case cases[] = {
        {CLine::TopEdge, {100, 20}, {100, 80}},
        {CLine::LeftEdge, {20, 50}, {100, 50}},
        {CLine::DiagonalUp, {160, 28}, {40, 28}},
        {CLine::DiagonalDown, {40, 28}, {160, 28}},
        {17, {40, 28}, {160, 28}}, // any other value runs down the diagonal
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        CLine e(QPoint(20, 20), QPoint(180, 80));
        e.m_direction = k.direction;
        e.m_lineWidth = 3;
        Canvas c(QSize(200, 100), 1.0);
        c.Draw(e);
        EXPECT_TRUE(c.AnyInk(QRectF(k.on.x() - 1, k.on.y() - 1, 2, 2), 100));
        EXPECT_FALSE(c.AnyInk(QRectF(k.off.x() - 1, k.off.y() - 1, 2, 2)));
    }
}

TEST(LineDrawing, LineShadowIsTheSameStrokeMoved)
{
    CLine e(QPoint(20, 20), QPoint(180, 20));
    e.m_direction = CLine::TopEdge;
    e.m_lineWidth = 4;
    e.m_shadowOn = 1;
    e.m_shadowColor = 0x00FF0000; // blue
    e.m_shadowOpacity = 128;
    e.m_shadowOffsetX = 0;
    e.m_shadowOffsetY = 10;
    e.m_fillStyle = 0; // a line's shadow does not depend on the fill
    Canvas c(QSize(200, 100), 1.0);
    c.Draw(e);
    EXPECT_EQ(c.At(100, 20), 0xFF000000u);
    EXPECT_EQ(c.At(100, 30), 0x800000FFu);
    EXPECT_EQ(c.AlphaAt(100, 35), 0);
}

// Dash styles repeat in multiples of the pen width: dash 3 on 1 off, dot 1 on
// 1 off, dash-dot 3 1 1 1, dash-dot-dot 3 1 1 1 1 1.
TEST(LineDrawing, DashStylesRepeatInPenWidths)
{
    struct Case
    {
        qint32 style;
        QList<int> units; // on, off, on, off, ... for one period
    };
    const Case cases[] = {{1, {3, 1}}, {2, {1, 1}}, {3, {3, 1, 1, 1}}, {4, {3, 1, 1, 1, 1, 1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        CLine e(QPoint(0, 20), QPoint(400, 20));
        e.m_direction = CLine::TopEdge;
        e.m_lineWidth = 4;
        e.m_lineStyle = k.style;
        Canvas c(QSize(800, 80), 2.0);
        c.Draw(e);
        const QList<int> runs = runsAlong(c, 40, 0, 800);
        // the line starts with ink: runs alternate ink, gap, ink ...
        ASSERT_GE(runs.size(), 2 * k.units.size());
        for (int i = 0; i < 2 * k.units.size(); ++i)
            EXPECT_NEAR(runs[i], k.units[i % k.units.size()] * 4 * 2, 1) << i;
    }
    CLine solid(QPoint(0, 20), QPoint(400, 20));
    solid.m_direction = CLine::TopEdge;
    solid.m_lineWidth = 4;
    Canvas c(QSize(800, 80), 2.0);
    c.Draw(solid);
    EXPECT_TRUE(runsAlong(c, 40, 0, 800).isEmpty());
}

// A curve is drawn shifted into its cell, but its stored points stay exactly
// as they were, and its rectangle is their bounding box.
TEST(LineDrawing, CurveDrawnPlacedKeepsItsPoints)
{
    auto freehand = curveThrough<CFreehandLine>({{10.1, 20.3}, {60.7, 40.9}, {110.3, 20.1}});
    auto closed = curveThrough<CClosedCurve>({{10.1, 20.3}, {60.7, 40.9}, {110.3, 20.1}});
    Placement placement;
    placement.column = 2;
    placement.cellWidth = 425;
    placement.horizontalGap = 0.25f;
    placement.leftMargin = 0.5f;
    for (PointListElement* e :
         {static_cast<PointListElement*>(&freehand), static_cast<PointListElement*>(&closed)}) {
        SCOPED_TRACE(e->ClassName());
        e->m_lineWidth = 2;
        const QList<QPointF> before = e->Points();
        Canvas c(QSize(700, 60), 1.0);
        c.Draw(*e, placement);
        EXPECT_EQ(e->Points(), before);
        EXPECT_EQ(e->GetRect(), CardRect(10, 20, 110, 40));
        const QRectF ink = c.InkBounds(0);
        EXPECT_NEAR(ink.left(), 510, 2);
        EXPECT_NEAR(ink.right(), 611, 2);
    }
}

TEST(LineDrawing, FreehandLineIsOpenAndAlwaysStroked)
{
    auto e = curveThrough<CFreehandLine>({{20, 20}, {180, 20}, {180, 80}, {20, 80}});
    e.m_lineWidth = 0;
    e.m_shadowOn = 1;
    e.m_shadowColor = 0x0000FF00;
    e.m_shadowOffsetX = 0;
    e.m_shadowOffsetY = 6;
    Canvas c(QSize(200, 100), 1.0);
    c.Draw(e);
    EXPECT_TRUE(c.AnyInk(QRectF(99, 19, 2, 2)));
    EXPECT_TRUE(c.AnyInk(QRectF(99, 25, 2, 2)));   // its shadow
    EXPECT_FALSE(c.AnyInk(QRectF(18, 40, 4, 20))); // no closing edge
    EXPECT_FALSE(c.AnyInk(QRectF(100, 50, 2, 2))); // and no fill
}

TEST(LineDrawing, ClosedCurveFillsItsPolygonButLeavesTheClosingEdgeOpen)
{
    auto e = curveThrough<CClosedCurve>({{20, 20}, {180, 20}, {180, 80}, {20, 80}});
    e.m_lineWidth = 4;
    e.m_lineColor = 0xFFFF0000;
    e.m_fillStyle = 1;
    e.m_fillColor = 0xFF0000FF;
    Canvas c(QSize(200, 100), 1.0);
    c.Draw(e);
    EXPECT_EQ(c.At(100, 20), 0xFFFF0000u); // outline along the points
    EXPECT_EQ(c.At(180, 50), 0xFFFF0000u);
    EXPECT_EQ(c.At(100, 50), 0xFF0000FFu); // the filled polygon
    EXPECT_EQ(c.At(21, 50), 0xFF0000FFu);  // filled up to the closing edge, which has no outline
    EXPECT_EQ(c.AlphaAt(19, 50), 0);

    e.m_lineWidth = 0; // no outline at all
    Canvas bare(QSize(200, 100), 1.0);
    bare.Draw(e);
    EXPECT_EQ(bare.At(100, 19), 0u);
    EXPECT_EQ(bare.At(179, 50), 0xFF0000FFu);
}
