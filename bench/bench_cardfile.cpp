// Opening and saving a card that holds a large photo, against reading and
// writing the same number of bytes with a plain QFile; and the undo snapshot
// every editing command takes, on a busy card.
#include "SampleCards.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CBtImage.h"
#include "platform/Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// Random pixels leave compression almost nothing to gain, and the fixed seed gives the same
// picture in every run. The pixels take 4000 * 3000 * 4 = 48,000,000 bytes.
QImage photo()
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_ARGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        // Setting the top byte makes each pixel opaque, whatever the generator returns.
        for (int x = 0; x < image.width(); ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// The constructor saves the card once, so the opening and reading benchmarks find a file even when
// a filter leaves the saving ones out. The folder is the first member and so is destroyed last.
struct PhotoCard
{
    QTemporaryDir dir;
    QString cardPath;
    QString rawPath;
    CQuindleDoc doc;
    qint64 size = 0;

    PhotoCard()
    {
        doc.AddElement(std::make_shared<CBtImage>(QPoint(60, 60), photo(), 425, 550, false));
        cardPath = dir.filePath(QStringLiteral("photo.mrtc"));
        rawPath = dir.filePath(QStringLiteral("raw.bin"));
        // Without this file there is neither a size to compare with nor a card to open, so the
        // program stops here.
        if (!CardFile::Write(cardPath, doc).done())
            std::abort();
        size = QFileInfo(cardPath).size();
    }
};

// Built at the first call and then shared. The benchmarks call it ahead of their loops, which
// keeps making the picture and the first save out of the timings.
PhotoCard& photoCard()
{
    static PhotoCard card;
    return card;
}

void BM_SaveCardWithPhoto(benchmark::State& state)
{
    PhotoCard& card = photoCard();
    for (auto _ : state) {
        // SkipWithError does not leave the body by itself; it marks the run as failed and the loop
        // ends at its next check.
        if (!CardFile::Write(card.cardPath, card.doc).done())
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * card.size);
}
BENCHMARK(BM_SaveCardWithPhoto)->Unit(benchmark::kMillisecond);

// The same bytes through QSaveFile, as the card save uses it (a new file,
// flushed to disk, renamed over the old one).
void BM_RawSaveFile(benchmark::State& state)
{
    PhotoCard& card = photoCard();
    const QByteArray bytes(card.size, 'x');
    for (auto _ : state) {
        QSaveFile file(card.rawPath);
        // Tested left to right, so commit is reached only after a complete write. Otherwise the
        // file object goes without renaming, and an earlier file at this path stays as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("raw save failed");
    }
    state.SetBytesProcessed(state.iterations() * card.size);
}
BENCHMARK(BM_RawSaveFile)->Unit(benchmark::kMillisecond);

// Overwrites the file in place, with no temporary file and no renaming. The file is closed by its
// destructor at the end of each round, so closing is timed too.
void BM_RawWrite(benchmark::State& state)
{
    PhotoCard& card = photoCard();
    const QByteArray bytes(card.size, 'x');
    for (auto _ : state) {
        QFile file(card.rawPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            state.SkipWithError("raw write failed");
    }
    state.SetBytesProcessed(state.iterations() * card.size);
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

void BM_OpenCardWithPhoto(benchmark::State& state)
{
    PhotoCard& card = photoCard();
    for (auto _ : state) {
        // A fresh document each round, so making it and freeing the loaded picture count towards
        // the time.
        CQuindleDoc doc;
        if (!CardFile::Read(card.cardPath, doc).done())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.Elements().size());
    }
    state.SetBytesProcessed(state.iterations() * card.size);
}
BENCHMARK(BM_OpenCardWithPhoto)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    PhotoCard& card = photoCard();
    for (auto _ : state) {
        // Reads the card file itself, so the bytes are the ones BM_OpenCardWithPhoto parses and no
        // raw writing benchmark has to run first.
        QFile file(card.cardPath);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("raw read failed");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * card.size);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

// 200 elements of every kind, pictures included (they share their pixels
// with the snapshot unless in picture mode).
void BM_PushUndoSnapshot200(benchmark::State& state)
{
    CQuindleDoc doc;
    QList<ElementPtr> elements;
    // Elements come a batch at a time and can overshoot 200; the resize below cuts the surplus.
    while (elements.size() < 200)
        elements.append(SampleCards::EveryKind());
    elements.resize(200);
    doc.SetElements(elements);
    const bool pictureMode = state.range(0) != 0;
    for (auto _ : state)
        doc.PushUndoSnapshot(pictureMode);
    // Counts elements, 200 a round, so the report gives elements per second.
    state.SetItemsProcessed(state.iterations() * doc.Elements().size());
}
BENCHMARK(BM_PushUndoSnapshot200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// This main makes no Qt application object, so a benchmark added here must not need one, as
// drawing text would.
BENCHMARK_MAIN();
