// Exporting a quarter-fold letter card (100 elements over its four sections,
// two 2000 x 1500 photos) as its printable sheet at 300 and 600 dots per
// inch: rendering the sheet, then encoding it as PNG, JPEG and PDF.
#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeStar.h"
#include "elements/CText.h"
#include "export/CardExport.h"
#include "export/SectionRenderer.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"

#include "BenchSupport.h"
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void fill(CQuindleDoc& doc)
{
    auto a =
        std::make_shared<CBtImage>(QPoint(70, 70), BenchSupport::SamplePhoto(2000, 1500, 0), 425, 550, false);
    a->m_section = 1;
    doc.m_elements.append(a);
    auto b = std::make_shared<CBtImage>(QPoint(80, 300), BenchSupport::SamplePhoto(2000, 1500, 90), 425, 550,
                                        false);
    b->m_section = 4;
    doc.m_elements.append(b);
    for (int i = 0; doc.m_elements.size() < 102; ++i) {
        const int x = 60 + (i * 37) % 300, y = 60 + (i * 53) % 420;
        const QPoint p(x, y), q(x + 50 + (i % 5) * 10, y + 40 + (i % 3) * 12);
        ElementPtr e;
        switch (i % 5) {
        case 0:
            e = std::make_shared<CRectangle>(p, q);
            e->m_fillStyle = 25 + i % 12;
            break;
        case 1:
            e = std::make_shared<CCircle>(p, q);
            e->m_fillStyle = 37 + i % 6;
            break;
        case 2:
            e = std::make_shared<CShapeStar>(p, q);
            break;
        case 3: {
            auto t = std::make_shared<CText>(p, QPoint(q.x() + 80, q.y() + 20));
            t->m_text = QStringLiteral("With love and best wishes for a happy new year");
            t->m_font.height = 12 + i % 12;
            e = t;
            break;
        }
        default:
            e = std::make_shared<CShapeHeart>(p, q);
            e->m_fillStyle = 2 + i % 23;
            break;
        }
        e->m_section = 1 + i % 4;
        e->m_shadowOn = i % 3 == 0;
        e->m_rotation = (i % 6) * 15;
        doc.m_elements.append(e);
    }
}

CQuindleDoc& card()
{
    static CQuindleDoc doc;
    if (doc.m_elements.isEmpty())
        fill(doc);
    return doc;
}

void BM_RenderSheet(benchmark::State& state)
{
    const float k = float(state.range(0)) / 100.0f;
    for (auto _ : state) {
        const QList<QImage> sheets = SectionRenderer::RenderSheets(card(), k);
        benchmark::DoNotOptimize(sheets.first().constBits());
    }
}

void BM_ExportSheet(benchmark::State& state, const char* extension, bool picture)
{
    RecordingPrompt quiet;
    QTemporaryDir dir;
    const float k = float(state.range(0)) / 100.0f;
    const QString path = dir.filePath(QStringLiteral("card.") + QLatin1String(extension));
    for (auto _ : state) {
        CardExport::ExportSheets(card(), path, k, picture, false);
        quiet.clear();
    }
}

void BM_ExportPng(benchmark::State& state)
{
    BM_ExportSheet(state, "png", true);
}
void BM_ExportJpeg(benchmark::State& state)
{
    BM_ExportSheet(state, "jpg", true);
}
void BM_ExportPdf(benchmark::State& state)
{
    BM_ExportSheet(state, "pdf", false);
}

} // namespace

BENCHMARK(BM_RenderSheet)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPng)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportJpeg)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPdf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
