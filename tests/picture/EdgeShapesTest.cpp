// The polygons cut into the sides by the drawn edges.
#include "picture/EdgeShapes.h"
#include "picture/EffectParams.h"
#include "picture/ProgramRandom.h"

#include <gtest/gtest.h>

TEST(ProgramRandom, StartsAtOneAndIsNeverSeeded)
{
    ProgramRandom random;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int value : expected)
        EXPECT_EQ(random.Next(), value);
}

TEST(EdgeShapes, TornLeftSideKeepsACornerEveryHalfSize)
{
    ProgramRandom random;
    const QList<QPolygon> shapes = EdgeShapes::Torn(100, 30, 10, Side::Left, random);
    ASSERT_EQ(shapes.size(), 1);
    const QPolygon& p = shapes[0];
    ASSERT_EQ(p.size(), 30);
    // Depths 41 % 10, 18467 % 10, ...: 1, 7, 4, 0, 9, 4. Rows 1 to 4 are
    // closer than 5 rows to the corner of row 0 and take its place.
    EXPECT_EQ(p[0], QPoint(0, 0));
    EXPECT_EQ(p[1], QPoint(1, 0));
    EXPECT_EQ(p[4], QPoint(1, 0));
    EXPECT_EQ(p[5], QPoint(4, 5));
    EXPECT_EQ(p[28].y(), 30);
    EXPECT_EQ(p[29], QPoint(0, 30));
    // The generator goes on where it stopped: one draw per row.
    ProgramRandom fresh;
    for (int i = 0; i < 30; ++i)
        fresh.Next();
    EXPECT_EQ(random.State(), fresh.State());
}

TEST(EdgeShapes, SawLeftSide)
{
    // L = 100, N = 100 / 10 = 10, made odd: 11; k = 5 teeth of 20 pixels.
    const QList<QPolygon> shapes = EdgeShapes::Saw(200, 100, 20, Side::Left);
    ASSERT_EQ(shapes.size(), 1);
    const QPolygon expected =
        QPolygon({QPoint(0, 100), QPoint(20, 80), QPoint(0, 80), QPoint(20, 60), QPoint(0, 60),
                  QPoint(20, 40), QPoint(0, 40), QPoint(20, 20), QPoint(0, 20), QPoint(20, 0), QPoint(0, 0)});
    EXPECT_EQ(shapes[0], expected);
}

TEST(EdgeShapes, SawSpreadsTheRestOverTheFirstTeeth)
{
    // Top, L = 103, k = 5: steps of 20 and 3 pixels over. The rest is
    // counted down at every point, even or odd, so it reaches only the odd
    // points 1 and 3.
    const QList<QPolygon> shapes = EdgeShapes::Saw(103, 100, 20, Side::Top);
    ASSERT_EQ(shapes.size(), 1);
    EXPECT_EQ(shapes[0][1], QPoint(21, 20));
    EXPECT_EQ(shapes[0][3], QPoint(42, 20));
    EXPECT_EQ(shapes[0][5], QPoint(62, 20));
    EXPECT_EQ(shapes[0].last(), QPoint(103, 0));
}

TEST(EdgeShapes, SharktoothLeftSide)
{
    // N = 100 / 20 + 2 = 7, four steps of 25.
    const QList<QPolygon> shapes = EdgeShapes::Sharktooth(200, 100, 20, Side::Left);
    ASSERT_EQ(shapes.size(), 1);
    const QPolygon expected = QPolygon({QPoint(0, 0), QPoint(20, 0), QPoint(0, 25), QPoint(20, 50),
                                        QPoint(0, 75), QPoint(20, 100), QPoint(0, 100)});
    EXPECT_EQ(shapes[0], expected);
}

// Sides too short for one tooth are left straight rather than dividing by a
// count of zero.
TEST(EdgeShapes, SidesTooShortForATeethAreLeftStraight)
{
    struct Case
    {
        int width, height, size, sides;
        qsizetype sawShapes, sharkShapes;
    };
    const Case cases[] = {
        {200, 15, 40, Side::Left, 0, 0},             // saw: L < 2 x (c / 2); shark: H < 2c
        {200, 60, 40, Side::Left, 1, 0},             // saw has one tooth, shark none
        {60, 200, 40, Side::Top, 1, 0},              // shark: 60 / 40 = 1 point
        {70, 200, 40, Side::Top | Side::Left, 1, 1}, // the top's stretch of 30 is too short for both
        {300, 300, 40, Side::All, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeShapes::Saw(c.width, c.height, c.size, c.sides).size(), c.sawShapes)
            << c.width << "x" << c.height;
        EXPECT_EQ(EdgeShapes::Sharktooth(c.width, c.height, c.size, c.sides).size(), c.sharkShapes)
            << c.width << "x" << c.height;
    }
}

TEST(EdgeShapes, WaveAdvances25DegreesEveryTwoPixelsAtSize4)
{
    const QList<QPolygon> shapes = EdgeShapes::Wave(100, 40, 4, Side::Left | Side::Bottom);
    ASSERT_EQ(shapes.size(), 2);
    const QPolygon& left = shapes[0];
    ASSERT_EQ(left.size(), 22);
    EXPECT_EQ(left[0], QPoint(0, 0));
    EXPECT_EQ(left[1], QPoint(5, 0));  // 25 degrees: 4 + 4 x 0.42, its y pulled to 0
    EXPECT_EQ(left[2], QPoint(7, 4));  // 50 degrees
    EXPECT_EQ(left[8], QPoint(2, 16)); // 200 degrees: 4 - 1.37
    EXPECT_EQ(left[20], QPoint(left[20].x(), 40));
    EXPECT_EQ(left[21], QPoint(0, 40));
    const QPolygon& bottom = shapes[1];
    ASSERT_EQ(bottom.size(), 52);
    EXPECT_EQ(bottom[2], QPoint(4, 32)); // trunc(40 - 4 x sin 50 - 4)
    EXPECT_EQ(bottom.last(), QPoint(100, 40));
}
