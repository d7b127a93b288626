// Sharing and checking: loading the dictionary, checking a card's words
// (the editor checks a paragraph on every key), the web page and the
// e-mail picture of the benchmarks' card.
#include "BenchSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardSpellCheck.h"
#include "document/SpellingWords.h"
#include "export/EmailPicture.h"
#include "export/WebPage.h"
#include "platform/RecordingPrompt.h"
#include "spellchecker/NsSemSDK.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using NsSemSDK::Owned;

// The text mixes plain words with a misspelling, a number with letters, an e-mail and a web
// address, a house number and a word in capitals, so the word cutter and the filter meet more than
// simple words.
const QString kParagraph =
    QStringLiteral("Wishing you a very Happy Birthday, Mary! May your 21st year be filled with laughter, "
                   "sunshine and teh best of friends. Write to mary@example.org or see www.example.com. "
                   "With love from all of us at 12 Elm Street, LONDON.");

Owned<NsSemSDK::IDestructible> loadDatabase()
{
    return Owned<NsSemSDK::IDestructible>(
        NsSemSDK::LoadSpellCheckerDB(CardSpellCheck::DictionaryFolder(), QString()));
}

void BM_LoadDictionary(benchmark::State& state)
{
    // The returned owner is a temporary that ends with the statement, so its destruction is timed
    // along with the load.
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDatabase().get());
}

// What the text editor does on a key: cut the paragraph into words and ask
// the dictionary about each (without the editor's cache).
void BM_CheckParagraph(benchmark::State& state)
{
    // Loaded before the loop, so the load stays out of the figure. The checker is made from a raw
    // pointer to the database, and declaring the database first means it is destroyed after the
    // checker.
    const auto db = loadDatabase();
    Owned<NsSemSDK::ISpellCheck> checker(NsSemSDK::CreateSpellChecker(db.get(), 0));
    int words = 0;
    for (auto _ : state) {
        // Cutting the paragraph is repeated in each pass and is part of the measured time.
        for (const SpellingWords::Word& w : SpellingWords::Words(kParagraph)) {
            const QString word = SpellingWords::Filter(w.text);
            benchmark::DoNotOptimize(CardSpellCheck::Accepted(*checker, word));
            ++words;
        }
    }
    // kIsRate divides the total by the measured time: 40 words a pass over 1000 passes in half a
    // second would show as 80,000 words/s.
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
}

void BM_WebPage(benchmark::State& state)
{
    CQuindleDoc doc;
    // The card is filled and prepared once, ahead of the loop, so the passes time the export
    // alone.
    BenchSupport::FillSampleCard(doc, 200);
    doc.PrepareForDrawing();
    QTemporaryDir dir;
    RecordingPrompt prompt;
    for (auto _ : state) {
        if (!WebPage::Export(doc, dir.filePath(QStringLiteral("card.html"))).done())
            state.SkipWithError("the web page was not written");
    }
}

void BM_EmailPicture(benchmark::State& state)
{
    // Built with the same calls as in BM_WebPage, so the two figures stand for the same card.
    CQuindleDoc doc;
    BenchSupport::FillSampleCard(doc, 200);
    doc.PrepareForDrawing();
    QTemporaryDir dir;
    RecordingPrompt prompt;
    for (auto _ : state) {
        if (!EmailPicture::Write(doc, dir.filePath(QStringLiteral("card.png")), EmailPicture::AcrossAndDown)
                 .done())
            state.SkipWithError("the picture was not written");
    }
}

BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckParagraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WebPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmailPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
