// The recovery copy of a busy card: what the user-interface thread pays (the
// snapshot: clones of the elements, pictures sharing their pixels) against
// what the writing thread pays (the whole card file through QSaveFile).
#include "BenchSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardSnapshot.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The benchmarks' sample card: two 2000 x 1500 photos and `shapes` shapes.
void BM_AutosaveSnapshotOnTheInterfaceThread(benchmark::State& state)
{
    CQuindleDoc doc;
    BenchSupport::FillSampleCard(doc, int(state.range(0)));
    for (auto _ : state) {
        CardSnapshot snapshot = CardSnapshot::Of(doc);
        benchmark::DoNotOptimize(snapshot.elements.data());
    }
    state.counters["elements"] = double(doc.Elements().size());
}
BENCHMARK(BM_AutosaveSnapshotOnTheInterfaceThread)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_AutosaveWriteOnTheWritingThread(benchmark::State& state)
{
    CQuindleDoc doc;
    BenchSupport::FillSampleCard(doc, int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.mrtc"));
    const CardSnapshot snapshot = CardSnapshot::Of(doc);
    for (auto _ : state) {
        if (!CardFile::Write(path, snapshot).done())
            state.SkipWithError("the copy could not be written");
    }
    state.counters["elements"] = double(doc.Elements().size());
}
BENCHMARK(BM_AutosaveWriteOnTheWritingThread)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
