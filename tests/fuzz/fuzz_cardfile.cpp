// Feeds arbitrary bytes to the two readers of the card format: the card file
// reader and the clipboard's element-list decoder. Neither may crash, hang,
// leak or allocate without bound, whatever the bytes. Whatever they accept
// must also survive a save (writing what was read and reading it back gives
// the same bytes again), a new layout and the undo history.
//
//   fuzz_cardfile --make-seeds DIR    writes seed cards made by the program
//   fuzz_cardfile [libFuzzer options] CORPUS...
#include "FuzzSupport.h"
#include "SampleCards.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>

namespace {

void makeSeeds(const QDir& dir)
{
    CQuindleDoc empty;
    FuzzSupport::WriteSeed(dir, "empty.mrtc", SampleCards::CardBytes(empty));

    CQuindleDoc every;
    SampleCards::FillEveryKind(every);
    FuzzSupport::WriteSeed(dir, "every-kind.mrtc", SampleCards::CardBytes(every));
    FuzzSupport::WriteSeed(dir, "every-kind-2.0.0.mrtc",
                           SampleCards::EarlierVersionBytes(every, QStringLiteral("2.0.0"), true));
    FuzzSupport::WriteSeed(dir, "every-kind-1.0.mrtc",
                           SampleCards::EarlierVersionBytes(every, QStringLiteral("1.0"), false));
    FuzzSupport::WriteSeed(dir, "every-kind.clip", CardFile::EncodeElements(every.Elements()));

    QList<ElementPtr> two = {std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)),
                             std::make_shared<CRectangle>(QPoint(70, 70), QPoint(90, 90))};
    FuzzSupport::WriteSeed(dir, "two-rectangles.clip", CardFile::EncodeElements(two));
}

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "fuzz_cardfile: %s\n", what);
    std::abort();
}

QByteArray writeCard(const CQuindleDoc& doc)
{
    return SampleCards::CardBytes(doc);
}

void checkCardReader(const QByteArray& bytes)
{
    CQuindleDoc doc;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    CardFile::ReadStream(in, doc);

    // What was read (all of it, or what came before a fault) is a card the
    // program can save and open again unchanged.
    const QByteArray saved = writeCard(doc);
    CQuindleDoc again;
    QBuffer savedIn;
    savedIn.setData(saved);
    savedIn.open(QIODevice::ReadOnly);
    if (!CardFile::ReadStream(savedIn, again).done())
        fault("a card the program wrote does not read back");
    if (writeCard(again) != saved)
        fault("a card read back from its own save writes different bytes");

    // What the program does next with a card it has just read: a template
    // is fitted to the chosen layout, and editing takes snapshots.
    doc.PushUndoSnapshot(true);
    doc.PushUndoSnapshot(false);
    CardLayout::ApplyCardLayout(doc, int(bytes.size() % CardLayout::kFoldTypeCount), 850, 1100);
    doc.Undo();
    doc.Redo();
}

void checkElementDecoder(const QByteArray& bytes)
{
    QList<ElementPtr> elements;
    CardFile::DecodeElements(bytes, elements);
    const QByteArray encoded = CardFile::EncodeElements(elements);
    QList<ElementPtr> again;
    if (!CardFile::DecodeElements(encoded, again))
        fault("an element list the program encoded does not decode");
    if (CardFile::EncodeElements(again) != encoded)
        fault("a decoded element list encodes to different bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::MakeSeedsIfAsked(*argc, *argv, makeSeeds);
    FuzzSupport::SilencePrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkCardReader(bytes);
    checkElementDecoder(bytes);
    return 0;
}
