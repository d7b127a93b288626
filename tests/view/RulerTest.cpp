// The rulers: ticks that follow zoom and scrolling, and the mouse mark.
#include "ViewTestSupport.h"

#include "platform/CommandIds.h"
#include "view/CRulerView.h"

#include <QScrollBar>

namespace {

// A row every tick crosses.
constexpr int kTickBottom = CRulerView::kThickness - 1;

QList<CRulerView::Tick> majors(const QList<CRulerView::Tick>& ticks)
{
    QList<CRulerView::Tick> out;
    for (const CRulerView::Tick& t : ticks) {
        if (t.level == CRulerView::Tick::Major)
            out.append(t);
    }
    return out;
}

} // namespace

TEST(CRulerView, InchesAndCentimetresCountFromThePageCorner)
{
    struct Case
    {
        MeasureUnit unit;
        float zoom;
        double majorPixels; // between two whole units
        int divisions;      // ticks from one whole unit to the next
        int labelEvery;     // whole units between two numbers
    };
    const Case cases[] = {
        {MeasureUnit::Inch, 1.0f, 96, 8, 1},
        {MeasureUnit::Inch, 0.25f, 24, 4, 2},
        {MeasureUnit::Inch, 3.0f, 288, 8, 1},
        {MeasureUnit::Centimetre, 1.0f, 96 / 2.54, 10, 1},
        {MeasureUnit::Centimetre, 0.25f, 24 / 2.54, 2, 5},
        {MeasureUnit::HundredthInch, 1.0f, 96, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const ViewMapping mapping(425, 550, c.zoom, QPoint(), 96);
        const auto ticks = CRulerView::Ticks(mapping, Qt::Horizontal, c.unit, 2000);
        const auto whole = majors(ticks);
        ASSERT_GE(whole.size(), 3);
        // Zero is on the page's left edge, where the page's first pixel is.
        const int zero = mapping.CardToScreen(QPoint(50, 50)).x();
        const auto at = std::find_if(whole.begin(), whole.end(), [](const auto& t) { return t.label == "0"; });
        ASSERT_NE(at, whole.end());
        EXPECT_NEAR(at->position, zero, 1);
        // Before the page the numbers count back.
        for (const auto& t : whole) {
            if (!t.label.isEmpty()) {
                EXPECT_EQ(t.label.startsWith(QLatin1Char('-')), t.position < zero) << t.position;
            }
        }
        EXPECT_NEAR(whole[2].position - whole[1].position, c.majorPixels, 1.0);
        // The divisions, and the numbers where they fit.
        int between = 0;
        for (const auto& t : ticks) {
            if (t.position > whole[1].position && t.position < whole[2].position)
                ++between;
        }
        EXPECT_EQ(between, c.divisions - 1);
        int labelled = 0;
        for (const auto& t : whole)
            labelled += t.label.isEmpty() ? 0 : 1;
        EXPECT_NEAR(double(whole.size()) / labelled, c.labelEvery, 0.5);
        // Hundredths count a hundred an inch, as the panel's fields do.
        const auto one = std::find_if(whole.begin(), whole.end(), [zero](const auto& t) { return t.position > zero; });
        ASSERT_NE(one, whole.end());
        if (one->label.isEmpty())
            continue;
        EXPECT_EQ(one->label, c.unit == MeasureUnit::HundredthInch ? QStringLiteral("100") : QStringLiteral("1"));
    }
}

TEST(CRulerView, TicksFollowTheScrollToTheRulersEnd)
{
    // Scrolled 200 pixels at 100 percent: the page's corner is 152 pixels
    // left of the ruler, and the ticks still reach the ruler's far end.
    const ViewMapping mapping(425, 550, 1.0f, QPoint(200, 0), 96);
    const auto ticks = CRulerView::Ticks(mapping, Qt::Horizontal, MeasureUnit::Inch, 500);
    const auto whole = majors(ticks);
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(whole.first().label, QStringLiteral("2"));
    EXPECT_EQ(whole.first().position, 48 + 192 - 200);
    EXPECT_GE(ticks.last().position, 488);
    EXPECT_TRUE(CRulerView::Ticks(mapping, Qt::Horizontal, MeasureUnit::Inch, 0).isEmpty());
    // The vertical ruler follows the scroll down.
    const ViewMapping down(425, 550, 1.0f, QPoint(0, 96), 96);
    const auto downTicks = majors(CRulerView::Ticks(down, Qt::Vertical, MeasureUnit::Inch, 500));
    EXPECT_EQ(downTicks.first().label, QStringLiteral("1"));
    EXPECT_EQ(downTicks.first().position, 48);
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
    EXPECT_EQ(horizontal.Mapping().Zoom(), 1.5f);
    EXPECT_EQ(vertical.Mapping().Zoom(), 1.5f);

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
    EXPECT_EQ(horizontal.Mapping().Scroll().x(), 40);
    h = horizontal.grab().toImage();
    int longTicks = 0;
    for (const CRulerView::Tick& t : majors(CRulerView::Ticks(view->Mapping(), Qt::Horizontal,
                                                               horizontal.MeasuringUnit(), 600))) {
        EXPECT_EQ(h.pixel(t.position, kTickBottom), 0xFF000000u) << t.position;
        ++longTicks;
    }
    EXPECT_GT(longTicks, 2);
}
