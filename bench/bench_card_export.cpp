// Exporting a quarter-fold letter card (100 elements over its four sections,
// two 2000 x 1500 photos) as its printable sheet at 300 and 600 dots per
// inch: rendering the sheet, then encoding it as PNG, JPEG, TIFF and PDF.
#include "document/CQuindleDoc.h"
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

// Filled at the first call rather than at program start, so the application object already exists
// by then. Later calls from any benchmark get the same card.
CQuindleDoc& card()
{
    static CQuindleDoc doc;
    if (doc.Elements().isEmpty()) {
        BenchSupport::FillSampleCard(doc, 100);
        doc.PrepareForDrawing();
    }
    return doc;
}

void BM_RenderSheet(benchmark::State& state)
{
    // The argument is in dots per inch and the factor counts from 100 of them: 300 gives 3.0 and
    // 600 gives 6.0.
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
    // The exports go into a temporary folder that is removed with its contents when `dir` leaves
    // scope.
    const QString path = dir.filePath(QStringLiteral("card.") + QLatin1String(extension));
    for (auto _ : state) {
        using Output = CardExport::Options::Output;
        // PNG, JPEG and TIFF pass the same options, so the extension in the path is all that tells
        // them apart.
        CardExport::Export(card(), path,
                           {.output = picture ? Output::SheetPictures : Output::SheetPdf, .factor = k});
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
void BM_ExportTiff(benchmark::State& state)
{
    BM_ExportSheet(state, "tif", true);
}
void BM_ExportPdf(benchmark::State& state)
{
    BM_ExportSheet(state, "pdf", false);
}

} // namespace

// Measured by the wall clock: the default CPU time counts the main thread alone and would miss
// work done on pool threads.
BENCHMARK(BM_RenderSheet)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPng)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportJpeg)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportTiff)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPdf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The benchmarks draw text, which needs a Qt application, so the library's ready-made main would
// not do.
int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
