// Drawing a busy card: 200 elements of every sort (gradient and hatch
// shapes, texts, lines and curves, two photos) onto a letter-size sheet at
// 150 and at 300 dots per inch.
#include "elements/CBtImage.h"
#include "elements/CCalloutBR.h"
#include "elements/CCircle.h"
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"
#include "elements/CRectRound.h"
#include "elements/CRectangle.h"
#include "elements/CShapeExplosion.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeSmile.h"
#include "elements/CShapeStar.h"
#include "elements/CShapeSun.h"
#include "elements/CText.h"

#include "BenchSupport.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Everything follows from the index, so each call builds the same elements in the same order, and
// the order is also the drawing order.
std::vector<ElementPtr> busyCard()
{
    std::vector<ElementPtr> elements;
    // Two photos first, under everything else.
    elements.push_back(std::make_shared<CBtImage>(QPoint(60, 60), BenchSupport::SamplePhoto(2000, 1500, 0),
                                                  800, 600, false));
    elements.push_back(std::make_shared<CBtImage>(QPoint(100, 600), BenchSupport::SamplePhoto(2000, 1500, 90),
                                                  700, 500, false));
    // Turns and outlines the second photo, which is the last element only until the loop below
    // adds more.
    elements.back()->m_rotation = 12;
    elements.back()->m_lineWidth = 3;

    const QString words = QStringLiteral("Wishing you a wonderful birthday full of joy and laughter");
    // The two photos count towards the 200, so i runs from 0 to 197.
    for (int i = 0; elements.size() < 200; ++i) {
        // 37 shares no factor with 700, so no two of these elements start at the same x. Boxes may
        // pass the sheet's edge: at i = 18 one runs from x 726 to 866 on a sheet 850 units wide,
        // and the painter clips it.
        const int x = 60 + (i * 37) % 700, y = 60 + (i * 53) % 950;
        const QPoint a(x, y), b(x + 80 + (i % 5) * 20, y + 60 + (i % 3) * 25);
        ElementPtr e;
        switch (i % 10) {
        case 0:
            e = std::make_shared<CRectangle>(a, b);
            // i is a multiple of 10 here, so i % 12 is even and the styles used are 25, 27, 29,
            // 31, 33 and 35.
            e->m_fillStyle = 25 + i % 12; // linear gradients
            break;
        case 1:
            e = std::make_shared<CCircle>(a, b);
            // With i at 1, 11, 21 and so on, the styles come out as 38, 42 and 40 in turn.
            e->m_fillStyle = 37 + i % 6; // gradients from a centre
            break;
        case 2:
            e = std::make_shared<CShapeStar>(a, b);
            break;
        case 3:
            e = std::make_shared<CRectRound>(a, b);
            // The styles range from 2 to 24; the twenty elements of this kind each get a different
            // one.
            e->m_fillStyle = 2 + i % 23; // hatches
            break;
        case 4: {
            auto text = std::make_shared<CText>(a, QPoint(b.x() + 120, b.y() + 40));
            text->m_text = words;
            text->m_font.faceName = (i % 2) ? QStringLiteral("Arial") : QStringLiteral("Arial Narrow");
            text->m_font.height = 12 + i % 20;
            text->m_shadowOn = i % 3 == 0 ? 1 : 0;
            text->m_rotation = (i % 4) * 15;
            e = text;
            break;
        }
        case 5:
            e = std::make_shared<CShapeHeart>(a, b);
            break;
        case 6: {
            auto curve = std::make_shared<CClosedCurve>(a, a);
            // Sixty points on an ellipse with radii 50 and 35. The last lies at 5.9 radians, a
            // little short of the full turn of about 6.28.
            for (int k = 0; k < 60; ++k)
                curve->AddPoint(QPointF(x + 60 + 50 * std::cos(k * 0.1), y + 40 + 35 * std::sin(k * 0.1)));
            e = curve;
            break;
        }
        case 7: {
            auto line = std::make_shared<CFreehandLine>(a, a);
            // Eighty points 2 units apart make a wave 158 units long and 20 high to either side,
            // about two and a half periods.
            for (int k = 0; k < 80; ++k)
                line->AddPoint(QPointF(x + k * 2, y + 20 * std::sin(k * 0.2)));
            line->m_lineWidth = 2;
            e = line;
            break;
        }
        case 8:
            e = std::make_shared<CShapeSun>(a, b);
            break;
        default:
            // i ends in 9 here, so i % 20 is 9 or 19 and the two kinds alternate. The conversions
            // give both branches one type, without which the conditional would not compile.
            e = (i % 20 == 9) ? ElementPtr(std::make_shared<CCalloutBR>(a, b))
                              : ElementPtr(std::make_shared<CShapeExplosion>(a, b));
            break;
        }
        // Adds a shadow to every fourth element and keeps one already set on a text.
        e->m_shadowOn = e->m_shadowOn || i % 4 == 0;
        // Only a turn of 0 is replaced. The text at i = 14 keeps its 30 degrees, while the one at
        // i = 4, whose own turn came out as 0, gets 40.
        e->m_rotation = e->m_rotation ? e->m_rotation : (i % 7) * 10;
        elements.push_back(e);
    }
    return elements;
}

// The elements and the image are made once, outside the timing; filling the sheet white is part of
// each round, so no round draws over the last one's result.
void drawCard(benchmark::State& state, int dotsPerInch)
{
    const std::vector<ElementPtr> elements = busyCard();
    QImage sheet(int(8.5 * dotsPerInch), 11 * dotsPerInch, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        // Elements are placed in hundredths of an inch, so 150 dots per inch means a scale of 1.5,
        // and 850 units fill the 1275 pixels across.
        painter.scale(dotsPerInch / 100.0, dotsPerInch / 100.0);
        for (const ElementPtr& e : elements)
            e->Draw(painter);
        // Ending the painter completes the drawing before the pixels are read.
        painter.end();
        benchmark::DoNotOptimize(sheet.constBits());
    }
    state.counters["elements"] = double(elements.size());
}

void BM_DrawCard150Dpi(benchmark::State& state)
{
    drawCard(state, 150); // 1275 x 1650 pixels
}

void BM_DrawCard300Dpi(benchmark::State& state)
{
    drawCard(state, 300);
}

// The widest outline a card can hold, dash-dotted round a circle 4 inches
// across, at print resolution: one dash covers the whole circle.
void BM_DrawWideDashedCircle600Dpi(benchmark::State& state)
{
    auto circle = std::make_shared<CCircle>(QPoint(100, 100), QPoint(500, 500));
    circle->m_lineWidth = 2500;
    circle->m_lineStyle = 3;
    // At 600 dots per inch this is 4.25 by 5.5 inches, a quarter of a letter sheet. The circle's
    // box spans pixels 600 to 3000, so part of it lies beyond the right edge.
    QImage section(2550, 3300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        section.fill(Qt::white);
        QPainter painter(&section);
        painter.scale(6, 6);
        circle->Draw(painter);
        painter.end();
        benchmark::DoNotOptimize(section.constBits());
    }
}

} // namespace

BENCHMARK(BM_DrawWideDashedCircle600Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCard150Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCard300Dpi)->Unit(benchmark::kMillisecond);

// Drawing text needs Qt's fonts and so an application object, which RunBenchmarks makes before the
// first benchmark.
int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
