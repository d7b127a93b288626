// One full repaint of the design view: a section with 200 elements of every
// sort (gradient and hatch shapes, texts, curves, two 2000 x 1500 photos),
// at 100 and at 300 percent, into the view's off-screen frame.
#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "elements/CCircle.h"
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CRectRound.h"
#include "elements/CRectangle.h"
#include "elements/CShapeExplosion.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeStar.h"
#include "elements/CShapeSun.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"

#include "BenchSupport.h"
#include <QApplication>

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A letter-size quarter-fold front (425 x 550) crowded with elements.
void fill(CQuindleDoc& doc)
{
    doc.AddElement(std::make_shared<CBtImage>(QPoint(60, 60), BenchSupport::SamplePhoto(2000, 1500, 0), 320,
                                              260, false));
    doc.AddElement(std::make_shared<CBtImage>(QPoint(150, 330), BenchSupport::SamplePhoto(2000, 1500, 90),
                                              300, 240, false));
    doc.Elements().last()->m_rotation = 12;
    const QString words = QStringLiteral("Wishing you a wonderful birthday full of joy and laughter");
    // The loop ends on the document's own count, not on i, so the two photos are part of the 200.
    for (int i = 0; doc.Elements().size() < 200; ++i) {
        // 37 shares no factor with 330, nor 53 with 450, so positions spread over the front
        // without repeating within the loop. For i = 9, x is 60 + 333 % 330 = 63 and y is 60 + 477
        // % 450 = 87.
        const int x = 60 + (i * 37) % 330, y = 60 + (i * 53) % 450;
        // Boxes are 40 to 80 wide and 30 to 54 high.
        const QPoint a(x, y), b(x + 40 + (i % 5) * 10, y + 30 + (i % 3) * 12);
        ElementPtr e;
        switch (i % 8) {
        case 0:
            e = std::make_shared<CRectangle>(a, b);
            // i is a multiple of 8 here, so i % 12 takes just 0, 8 and 4, giving styles 25, 33 and
            // 29.
            e->m_fillStyle = 25 + i % 12;
            break;
        case 1:
            e = std::make_shared<CCircle>(a, b);
            e->m_fillStyle = 37 + i % 6;
            break;
        case 2:
            e = std::make_shared<CShapeStar>(a, b);
            break;
        case 3:
            e = std::make_shared<CRectRound>(a, b);
            // 8 and 23 share no factor, so successive shapes step through the whole range of
            // styles from 2 to 24.
            e->m_fillStyle = 2 + i % 23;
            break;
        case 4: {
            auto text = std::make_shared<CText>(a, QPoint(b.x() + 60, b.y() + 20));
            text->m_text = words;
            text->m_font.height = 10 + i % 14;
            text->m_rotation = (i % 4) * 15;
            e = text;
            break;
        }
        case 5: {
            auto curve = std::make_shared<CClosedCurve>(a, a);
            // Sixty steps of 0.1 radian end at 5.9, just short of a full turn of about 6.28, so
            // the last point does not overlap the first.
            for (int k = 0; k < 60; ++k)
                curve->AddPoint(QPointF(x + 30 + 25 * std::cos(k * 0.1), y + 20 + 18 * std::sin(k * 0.1)));
            e = curve;
            break;
        }
        case 6: {
            auto line = std::make_shared<CFreehandLine>(a, a);
            // The wave is 59 units long and runs to 11.8 radians, a little under two full periods.
            for (int k = 0; k < 60; ++k)
                line->AddPoint(QPointF(x + k, y + 10 * std::sin(k * 0.2)));
            line->m_lineWidth = 2;
            e = line;
            break;
        }
        default:
            // Only i % 8 == 7 gets here, so suns and hearts alternate: 7 is a sun, 15 a heart, 23
            // a sun. Both sides are cast to ElementPtr because the conditional operator needs a
            // common type.
            e = (i % 16 == 7) ? ElementPtr(std::make_shared<CShapeSun>(a, b))
                              : ElementPtr(std::make_shared<CShapeHeart>(a, b));
            break;
        }
        // True when i % 8 is 0 or 4, which puts the shadows on the rectangles and the texts.
        e->m_shadowOn = i % 4 == 0;
        // An angle set in the switch is kept if it is not zero; otherwise i picks one from 0 to
        // 60, so i = 9 gives 20.
        e->m_rotation = e->m_rotation ? e->m_rotation : (i % 7) * 10;
        doc.AddElement(e);
    }
}

void repaint(benchmark::State& state, int zoomCommand)
{
    // The view is built on this document, so the document is declared first and destroyed last.
    CQuindleDoc doc;
    fill(doc);
    CQuindleView view(doc);
    // The size is fixed for both zooms, so the two benchmarks differ only in the zoom command.
    view.resize(1200, 900);
    view.show();
    view.OnCommand(zoomCommand);
    view.RenderFrame(); // the first paint after a zoom may prepare what later ones reuse
    for (auto _ : state) {
        const QImage frame = view.RenderFrame();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["elements"] = double(doc.Elements().size());
}

void BM_ViewRepaint100(benchmark::State& state)
{
    repaint(state, Cmd::Zoom100);
}

void BM_ViewRepaint300(benchmark::State& state)
{
    repaint(state, Cmd::Zoom300);
}

} // namespace

// The frame is drawn in strips on the thread pool: time the frame by the
// clock, and count the processor time of every thread.
BENCHMARK(BM_ViewRepaint100)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewRepaint300)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, true);
}
