// The rulers: ticks that follow zoom and scrolling, and the mouse mark.
#include "ViewTestSupport.h"

#include "platform/CommandIds.h"
#include "view/CRulerView.h"

#include <QScrollBar>

namespace {

QList<int> positions(const QList<CRulerView::Tick>& ticks, bool longOnes)
{
    QList<int> out;
    for (const CRulerView::Tick& t : ticks) {
        if (t.isLong == longOnes)
            out.append(t.position);
    }
    return out;
}

} // namespace

TEST(CRulerView, TicksByZoom)
{
    struct Case
    {
        float zoom;
        int shortStep, longStep;
    };
    for (const Case c : {Case{1.0f, 20, 100}, Case{0.75f, 15, 75}, Case{0.25f, 5, 25}, Case{3.0f, 60, 300}}) {
        const auto ticks = CRulerView::Ticks(c.zoom, 0, 600);
        ASSERT_GE(ticks.size(), 2) << c.zoom;
        EXPECT_EQ(ticks[1].position - ticks[0].position, c.shortStep) << c.zoom;
        const QList<int> longs = positions(ticks, true);
        ASSERT_GE(longs.size(), 2) << c.zoom;
        EXPECT_EQ(longs[0], 0);
        EXPECT_EQ(longs[1], c.longStep) << c.zoom;
    }
}

TEST(CRulerView, TicksFollowTheScrollToTheRulersEnd)
{
    // Scrolled 130 units at 100 percent: the ticks move 130 pixels left,
    // and they still reach the far end of the ruler.
    const auto ticks = CRulerView::Ticks(1.0f, 130, 500);
    EXPECT_EQ(ticks.first().position, 10);
    EXPECT_EQ(positions(ticks, true).first(), 70);
    EXPECT_GE(ticks.last().position, 480);
    EXPECT_TRUE(CRulerView::Ticks(1.0f, -150, 40).isEmpty()); // nothing to draw
}

TEST_F(ViewTest, RulersFollowTheViewAndMarkTheMouse)
{
    MakeView(1.0f, QSize(600, 600));
    CRulerView horizontal(Qt::Horizontal);
    CRulerView vertical(Qt::Vertical);
    horizontal.resize(600, CRulerView::kThickness);
    vertical.resize(CRulerView::kThickness, 600);
    view->SetRulers(&horizontal, &vertical);
    Run(Cmd::Zoom150);
    EXPECT_EQ(horizontal.Zoom(), 1.5f);
    EXPECT_EQ(vertical.Zoom(), 1.5f);

    QTest::mouseMove(Surface(), QPoint(120, 210));
    EXPECT_EQ(horizontal.MarkPosition(), 120);
    EXPECT_EQ(vertical.MarkPosition(), 210);

    // The mark inverts the ruler: white under the magenta pen turns green
    // (a long tick under it would turn magenta).
    QImage h = horizontal.grab().toImage();
    EXPECT_EQ(h.pixel(120, 10), 0xFF009100);
    EXPECT_EQ(h.pixel(119, 10), 0xFF009100);
    EXPECT_NE(h.pixel(122, 10), 0xFF009100);

    // A click leaves its mark until the ruler is drawn afresh.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(310, 300));
    EXPECT_EQ(horizontal.MarkPosition(), -1);
    QTest::mouseMove(Surface(), QPoint(350, 300));
    h = horizontal.grab().toImage();
    EXPECT_EQ(h.pixel(310, 10), 0xFF009100);
    EXPECT_EQ(h.pixel(350, 10), 0xFF009100);
    Run(Cmd::Zoom100);
    h = horizontal.grab().toImage();
    EXPECT_NE(h.pixel(310, 10), 0xFF009100);

    // Scrolling moves the ticks with the page.
    view->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(view->ScrollOrigin().x(), ViewMapping::MulDiv(40, 525, 425));
    h = horizontal.grab().toImage();
    int longTicks = 0;
    for (const CRulerView::Tick& t : CRulerView::Ticks(1.0f, view->ScrollOrigin().x(), 600)) {
        if (t.isLong && t.position >= 0) {
            EXPECT_EQ(h.pixel(t.position, 1), 0xFF000000u) << t.position;
            ++longTicks;
        }
    }
    EXPECT_GT(longTicks, 2);
}
