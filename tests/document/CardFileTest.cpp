/*
 * Checks the card file format from both sides: exact bytes written for small cards, and what
 * reading gives back for whole, older, cut and hand-made streams. Sample cards go through bytesOf
 * and readBytes and are compared field by field by expectStoredFields, while cardWith, newClass
 * and baseRecord assemble streams that no save would produce. readBytes and readFile also send the
 * outcome's messages to Prompt, so a test creates its RecordingPrompt before it reads and looks
 * there for what the user would see. The last tests compare the quick layout reader with the full
 * read.
 */
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "elements/ElementFactory.h"
#include "elements/PointListElement.h"
#include "platform/Archive.h"
#include "platform/CommandGuard.h"
#include "platform/RecordingPrompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray bytesOf(const CQuindleDoc& doc)
{
    return SampleCards::CardBytes(doc);
}

// Reads a card from `bytes` and shows what the window shows for it.
FileOutcome readBytes(const QByteArray& bytes, CQuindleDoc& doc)
{
    QBuffer in;
    in.setData(bytes);
    // The data has to be set before the buffer is opened, since QBuffer ignores setData while it
    // is open.
    in.open(QIODevice::ReadOnly);
    const FileOutcome read = CardFile::ReadStream(in, doc);
    Prompt::tell(CardFile::Messages(read));
    return read;
}

// The same for a card file.
FileOutcome readFile(const QString& path, CQuindleDoc& doc)
{
    const FileOutcome read = CardFile::Read(path, doc);
    Prompt::tell(CardFile::Messages(read));
    return read;
}

// Four strings, each led by a length byte: 14, 15, 4 and 5 characters, so 42 bytes in all. The
// literal is broken after \x05 because the hex escape would otherwise swallow the 3 of the
// version.
QByteArray header()
{
    return QByteArray("\x0eGreeting Cards\x0fQuenlow Systems\x04mrtc\x05"
                      "3.0.0");
}

// The header of a stream whose version text is `version`.
QByteArray headerWithVersion(const QByteArray& version)
{
    // The length is written as a single byte, so this serves short version texts only; a length
    // byte of 0xFF announces a longer form instead.
    return QByteArray("\x0eGreeting Cards\x0fQuenlow Systems\x04mrtc") + char(version.size()) + version;
}

// Reads the colours row by row through pixel(), so two images compare equal when their pixels do,
// even if their formats or the padding of their lines differ.
QList<QRgb> pixelsOf(const QImage& image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels << image.pixel(x, y);
    return pixels;
}

// Every field the record of `want`'s class stores comes back in `got`. In
// an earlier version's stream the opacity and shadow fields are absent and
// keep their defaults.
void expectStoredFields(const CElement& want, const CElement& got, bool withShadowFields)
{
    SCOPED_TRACE(want.ClassName());
    // The static_casts further down rest on this check: once the class names match, `got` can be
    // treated as the class that `want` turned out to be. A failed ASSERT leaves only this helper,
    // and the caller's loop goes on with the next element.
    ASSERT_STREQ(got.ClassName(), want.ClassName());
    // The kind is not compared with `want` but with what the factory derives from the class name.
    EXPECT_EQ(got.m_kind, ElementFactory::KindOfClass(want.ClassName()));
    EXPECT_EQ(got.m_section, want.m_section);
    EXPECT_EQ(got.m_lineColor, want.m_lineColor);
    EXPECT_EQ(got.m_fillColor, want.m_fillColor);
    EXPECT_EQ(got.m_fillColor2, want.m_fillColor2);
    EXPECT_EQ(got.m_lineStyle, want.m_lineStyle);
    EXPECT_EQ(got.GetRect(), want.GetRect());
    EXPECT_EQ(got.m_reserved, want.m_reserved);
    EXPECT_EQ(got.m_lineWidth, want.m_lineWidth);
    EXPECT_EQ(got.m_rotation, want.m_rotation);
    EXPECT_EQ(got.m_fillStyle, want.m_fillStyle);
    EXPECT_EQ(got.m_unfilled, want.m_unfilled);
    if (withShadowFields) {
        EXPECT_EQ(got.m_opacity, want.m_opacity);
        EXPECT_EQ(got.m_shadowOn, want.m_shadowOn);
        EXPECT_EQ(got.m_shadowColor, want.m_shadowColor);
        EXPECT_EQ(got.m_shadowOpacity, want.m_shadowOpacity);
        EXPECT_EQ(got.m_shadowOffsetX, want.m_shadowOffsetX);
        EXPECT_EQ(got.m_shadowOffsetY, want.m_shadowOffsetY);
    } else {
        EXPECT_EQ(got.m_opacity, 255);
        EXPECT_EQ(got.m_shadowOn, 0);
        EXPECT_EQ(got.m_shadowColor, 0x00808080u);
        EXPECT_EQ(got.m_shadowOpacity, 255);
        EXPECT_EQ(got.m_shadowOffsetX, 4);
        EXPECT_EQ(got.m_shadowOffsetY, 4);
    }
    // Never stored.
    EXPECT_EQ(got.m_locked, 0);

    if (const auto* text = dynamic_cast<const CText*>(&want)) {
        const auto& t = static_cast<const CText&>(got);
        EXPECT_EQ(t.m_textAlignH, text->m_textAlignH);
        EXPECT_EQ(t.m_textAlignV, text->m_textAlignV);
        EXPECT_EQ(t.m_text, text->m_text);
        EXPECT_EQ(t.m_verticalText, text->m_verticalText);
        EXPECT_EQ(t.m_textColor, text->m_textColor);
        EXPECT_EQ(t.m_font, text->m_font);
    } else {
        // Only a text element stores the text fields; the others read them
        // back as the defaults whatever they held.
        const CElement defaults;
        EXPECT_EQ(got.m_text, defaults.m_text);
        EXPECT_EQ(got.m_textAlignH, defaults.m_textAlignH);
        EXPECT_EQ(got.m_textColor, defaults.m_textColor);
        EXPECT_EQ(got.m_verticalText, defaults.m_verticalText);
    }
    if (const auto* line = dynamic_cast<const CLine*>(&want)) {
        EXPECT_EQ(static_cast<const CLine&>(got).m_direction, line->m_direction);
    }
    if (const auto* curve = dynamic_cast<const PointListElement*>(&want)) {
        EXPECT_EQ(static_cast<const PointListElement&>(got).Points(), curve->Points());
    }
    if (const auto* picture = dynamic_cast<const CBtImage*>(&want)) {
        const auto& p = static_cast<const CBtImage&>(got);
        EXPECT_EQ(p.m_picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(pixelsOf(p.m_picture), pixelsOf(picture->m_picture));
        // The expected size comes from the image itself and not from the size fields of `want`, so
        // the size fields read back must agree with the pixels.
        EXPECT_EQ(p.m_pictureWidth, picture->m_picture.width());
        EXPECT_EQ(p.m_pictureHeight, picture->m_picture.height());
        EXPECT_EQ(p.m_hasTransparency, 1); // SmallPicture has a pixel of alpha 0
        // fillSample sets this flag to 1 before saving, so a 0 here shows that a running preview
        // does not travel with the file.
        EXPECT_EQ(p.m_previewActive, 0);
    }
    if (const auto* background = dynamic_cast<const CBkgImage*>(&want)) {
        const auto& b = static_cast<const CBkgImage&>(got);
        EXPECT_EQ(b.m_picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(pixelsOf(b.m_picture), pixelsOf(background->m_picture));
    }
}

// A sample card whose non-text elements also carry text fields, which the
// file must not keep.
void fillSample(CQuindleDoc& doc)
{
    SampleCards::FillEveryKind(doc);
    for (const ElementPtr& e : doc.Elements()) {
        // Values other than the defaults are put in on purpose: with defaults, expectStoredFields
        // could not tell a field that was left out of the file from one that was saved and read
        // back.
        if (!dynamic_cast<CText*>(e.get())) {
            e->m_text = QStringLiteral("not stored");
            e->m_textAlignH = 2;
            e->m_textColor = 0xFF00FF00u;
            e->m_verticalText = 1;
        }
        if (auto* picture = dynamic_cast<CBtImage*>(e.get()))
            picture->m_previewActive = 1;
    }
}

} // namespace

// ------------------------------------------------------------ exact bytes

TEST(CardFile, EmptyCardBytes)
{
    CQuindleDoc doc;
    // After the header come a 16-bit element count of 0, four background colours of 4 bytes each,
    // then width, height and fold as 32-bit numbers, low byte first: a9 01 is 0x1A9 = 425, and 26
    // 02 is 0x226 = 550.
    const QByteArray expected = header() + QByteArray::fromHex("0000") +
                                QByteArray::fromHex("ffffff00ffffff00ffffff00ffffff00") +
                                QByteArray::fromHex("a9010000"
                                                    "26020000"
                                                    "00000000");
    EXPECT_EQ(bytesOf(doc).toHex(), expected.toHex());
}

// The first object of a class spells out the class name; a later one refers back to it by number.
// Classes and objects share one numbering: CRectangle is 1 and the first rectangle is 2.
TEST(CardFile, SecondElementOfAClassUsesAShortClassTag)
{
    CQuindleDoc doc;
    doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    doc.AddElement(std::make_shared<CRectangle>(QPoint(70, 70), QPoint(90, 90)));
    const QByteArray bytes = bytesOf(doc);
    const qsizetype at = header().size();
    EXPECT_EQ(bytes.mid(at, 2).toHex(), QByteArray("0200"));
    // The long tag is ffff, a schema of 0, the name length 0a00 = 10 and then the name, 16 bytes
    // together.
    EXPECT_EQ(bytes.mid(at + 2, 6 + 10), QByteArray::fromHex("ffff00000a00") + "CRectangle");
    // The size of a base record: 12 + 4 + 16 + 20 + 1 + 24 = 77 bytes. The second element's tag
    // therefore starts 2 + 16 + 77 = 95 bytes after the header. A field added to the record
    // changes this sum.
    const qsizetype baseRecord = 3 * 4 + 4 + 16 + 4 * 5 + 1 + 4 * 6;
    // Low byte first this is 0x8001: the top bit says "an object of a known class", and the rest
    // is the class's number, 1.
    EXPECT_EQ(bytes.mid(at + 2 + 16 + baseRecord, 2).toHex(), QByteArray("0180"));

    CQuindleDoc back;
    RecordingPrompt prompt;
    EXPECT_TRUE(readBytes(bytes, back).done());
    ASSERT_EQ(back.Elements().size(), 2);
    EXPECT_EQ(back.Elements()[1]->GetRect(), CardRect(70, 70, 90, 90));
    EXPECT_EQ(back.Elements()[1]->m_kind, Kind::Rectangle);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(CardFile, LongTextPrefix)
{
    CQuindleDoc doc;
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(200, 200));
    text->m_text = QString(300, QLatin1Char('a'));
    doc.AddElement(text);
    const QByteArray bytes = bytesOf(doc);
    // The text record starts after the header, the count and the class tag.
    const qsizetype record = header().size() + 2 + 6 + 5;
    // Two 32-bit fields stand before the text, hence the 8. A length of 300 does not fit the
    // one-byte form, so it is written as ff followed by 0x012C, low byte first.
    EXPECT_EQ(bytes.mid(record + 8, 3 + 300), QByteArray::fromHex("ff2c01") + QByteArray(300, 'a'));
}

TEST(CardFile, TextsAreWrittenInTheNarrowestFormThatHoldsThem)
{
    struct Case
    {
        QString text;
        QByteArray bytes; // as they stand in the file
    };
    // The first text has 8 characters and becomes the length 08 and 8 bytes; its literal is split
    // where a following "e" or "5" would be read as part of a hex escape. The second is led by the
    // mark fffeff and the length 02, which counts 16-bit units and not the 4 bytes they take.
    const Case cases[] = {
        // Windows-1252 holds these: one byte each, the euro sign as 0x80.
        {QStringLiteral("Gr\u00FC\u00DFe \u20AC5"), QByteArray::fromHex("08") + "Gr\xFC\xDF"
                                                                                "e \x80"
                                                                                "5"},
        // It holds no Chinese: the whole text goes in 16-bit units.
        {QStringLiteral("a\u4E16"), QByteArray::fromHex("fffeff02"
                                                        "6100"
                                                        "164e")},
    };
    for (const Case& c : cases) {
        CQuindleDoc doc;
        auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(200, 200));
        text->m_text = c.text;
        doc.AddElement(text);
        const QByteArray bytes = bytesOf(doc);
        const qsizetype record = header().size() + 2 + 6 + 5;
        EXPECT_EQ(bytes.mid(record + 8, c.bytes.size()).toHex(), c.bytes.toHex());

        CQuindleDoc back;
        RecordingPrompt prompt;
        ASSERT_TRUE(readBytes(bytes, back).done());
        ASSERT_EQ(back.Elements().size(), 1);
        // Both forms have to give the same text back, so the choice made on writing stays
        // invisible to the reader of the card.
        EXPECT_EQ(back.Elements()[0]->m_text, c.text);
    }
}

// ------------------------------------------------------------ round trips

TEST(CardFile, EveryKindOfElementSurvivesASave)
{
    CQuindleDoc doc;
    fillSample(doc);
    const QByteArray bytes = bytesOf(doc);

    CQuindleDoc back;
    RecordingPrompt prompt;
    ASSERT_TRUE(readBytes(bytes, back).done());
    EXPECT_TRUE(prompt.shown().isEmpty());
    // Checked with ASSERT because the loop indexes both lists by the same number.
    ASSERT_EQ(back.Elements().size(), doc.Elements().size());
    for (qsizetype i = 0; i < doc.Elements().size(); ++i)
        expectStoredFields(*doc.Elements()[i], *back.Elements()[i], true);
    EXPECT_EQ(back.m_background, doc.m_background);
    EXPECT_EQ(back.SectionWidth(), 550);
    EXPECT_EQ(back.SectionHeight(), 850);
    // The page extents are larger than the section by 100 in each direction: 550 + 100 and 850 +
    // 100.
    EXPECT_EQ(back.PageExtentWidth(), 650);
    EXPECT_EQ(back.PageExtentHeight(), 950);
    EXPECT_EQ(back.FoldType(), 2);
    // Saving what was read gives the same file.
    EXPECT_EQ(bytesOf(back).toHex(), bytes.toHex());
}

TEST(CardFile, ColoursComeBackOpaque)
{
    CQuindleDoc doc;
    auto rect = std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120));
    // The file does not keep the top byte of a colour. 0x80112233 loses its 80 and comes back with
    // FF, and the fill with a top byte of 00 comes back just as opaque.
    rect->m_lineColor = 0x80112233u;
    rect->m_fillColor = 0x00445566u;
    rect->m_opacity = 128;
    doc.AddElement(rect);
    doc.m_background[2] = 0x80778899u;

    CQuindleDoc back;
    RecordingPrompt prompt;
    ASSERT_TRUE(readBytes(bytesOf(doc), back).done());
    ASSERT_EQ(back.Elements().size(), 1);
    EXPECT_EQ(back.Elements()[0]->m_lineColor, 0xFF112233u);
    EXPECT_EQ(back.Elements()[0]->m_fillColor, 0xFF445566u);
    EXPECT_EQ(back.Elements()[0]->m_opacity, 128); // the transparency lives here
    EXPECT_EQ(back.m_background[2], 0xFF778899u);
}

TEST(CardFile, ClipboardEncodingCarriesEveryKind)
{
    CQuindleDoc doc;
    fillSample(doc);
    const QByteArray bytes = CardFile::EncodeElements(doc.Elements());
    // The element list alone: a count, then the objects.
    EXPECT_EQ(bytes.left(2).toHex(), QByteArray("1400"));

    QList<ElementPtr> back;
    ASSERT_TRUE(CardFile::DecodeElements(bytes, back));
    ASSERT_EQ(back.size(), doc.Elements().size());
    for (qsizetype i = 0; i < back.size(); ++i)
        expectStoredFields(*doc.Elements()[i], *back[i], true);

    // Cut short, it keeps the elements before the cut.
    QList<ElementPtr> part;
    EXPECT_FALSE(CardFile::DecodeElements(bytes.left(bytes.size() - 1), part));
    // Removing one byte spoils only the last record. Decoding reports failure and still hands over
    // the 19 elements before it, so a caller has to look at the return value and not just at the
    // list.
    EXPECT_EQ(part.size(), doc.Elements().size() - 1);
}

TEST(CardFile, FilesOnDisk)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("cardfile-disk"));
    const QString path = folder + QStringLiteral("/card.mrtc");
    CQuindleDoc doc;
    fillSample(doc);
    ASSERT_TRUE(CardFile::Write(path, doc).done());

    CQuindleDoc back;
    RecordingPrompt prompt;
    EXPECT_TRUE(readFile(path, back).done());
    EXPECT_EQ(back.Elements().size(), doc.Elements().size());

    // Nothing to read: the card stays as it is, and nothing is shown.
    EXPECT_EQ(readFile(folder + QStringLiteral("/missing.mrtc"), back).reason,
              FileOutcome::Reason::CannotOpen);
    // A folder given in place of a file counts as one that cannot be opened, like a missing one,
    // and not as a damaged card.
    EXPECT_EQ(readFile(folder, back).reason, FileOutcome::Reason::CannotOpen);
    EXPECT_EQ(back.Elements().size(), doc.Elements().size());
    EXPECT_TRUE(prompt.shown().isEmpty());

    // A place no file can go.
    EXPECT_FALSE(CardFile::Write(path + QStringLiteral("/inside-a-file.mrtc"), doc).done());
    EXPECT_FALSE(CardFile::Write(folder, doc).done());
    // The failed writes must not have touched the card saved before: it still reads in full.
    CQuindleDoc again;
    EXPECT_TRUE(CardFile::Read(path, again).done());
    EXPECT_EQ(again.Elements().size(), doc.Elements().size());
}

namespace {

// A device that takes `room` bytes and then refuses, or takes only part of
// what it is given.
class FullDevice : public QIODevice
{
public:
    // With `partial` set the device takes as much as fits and reports a short count; without it, a
    // block that does not fit is refused whole.
    explicit FullDevice(qint64 room, bool partial) : m_room(room), m_partial(partial)
    {
        // QIODevice turns down writes on a device that is not open, so without this the calls
        // would never reach writeData.
        open(QIODevice::WriteOnly);
    }

protected:
    // Reading is pure virtual in QIODevice and has to be defined; the device is write-only, so it
    // just fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        if (m_room <= 0)
            return -1;
        // With 100 bytes of room left, a block of 150 yields 100 in partial mode and -1 otherwise.
        // Room shrinks only by what was taken, so after a refusal a smaller block may still fit.
        const qint64 taken = m_partial ? std::min(len, m_room) : (len <= m_room ? len : -1);
        if (taken > 0)
            m_room -= taken;
        return taken;
    }

private:
    qint64 m_room;
    bool m_partial;
};

} // namespace

TEST(CardFile, AWriteTheDeviceRefusesIsAnError)
{
    CQuindleDoc doc;
    fillSample(doc);
    for (bool partial : {false, true}) {
        // 100 bytes hold the 42-byte header and end among the elements. Both a short count and a
        // refusal must surface as ArchiveError; a writer that looked only for -1 could miss the
        // first.
        FullDevice device(100, partial);
        EXPECT_THROW(CardFile::WriteStream(device, doc), ArchiveError) << partial;
    }
}

// ------------------------------------------------------------ earlier versions

TEST(CardFile, EarlierVersionsReadByTheirLayout)
{
    // `withFold` says whether the stream carries a fold field. Where it does not, `storedFold`
    // never reaches the file and `expectedFold` is the value derived from the height.
    struct Case
    {
        QString version;
        bool withFold;
        int height;
        int storedFold;
        int expectedFold;
    };
    // Blanks around the version text do not matter, as the " 2.0.0 " row shows. Without a fold
    // field a height of 550 gives fold 0, 425 gives 1 and 850 gives 2, and an empty version text
    // falls into this group as well.
    const Case cases[] = {
        {QStringLiteral("2.0.0"), true, 550, 3, 3},
        {QStringLiteral("2.0.0"), true, 425, 5, 5},
        {QStringLiteral(" 2.0.0 "), true, 550, 6, 6},
        // Any other text is the oldest layout: no fold type, derived from
        // the section height.
        {QStringLiteral("1.0"), false, 550, 0, 0},
        {QStringLiteral("1.0"), false, 425, 0, 1},
        {QStringLiteral(""), false, 850, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.version + QStringLiteral(" / ") + QString::number(c.height)));
        CQuindleDoc doc;
        SampleCards::FillEveryKind(doc);
        // A height of 425 is paired with a width of 550, any other height with 425.
        doc.SetSectionSize(c.height == 425 ? 550 : 425, c.height);
        doc.SetFoldType(c.storedFold);
        const QByteArray bytes = SampleCards::EarlierVersionBytes(doc, c.version, c.withFold);

        CQuindleDoc back;
        RecordingPrompt prompt;
        ASSERT_TRUE(readBytes(bytes, back).done());
        // An older card reads successfully and is still announced by exactly one message, so
        // done() alone does not mean that nothing was shown.
        EXPECT_EQ(prompt.texts(), QStringList{CardFile::kEarlierVersionMessage});
        ASSERT_EQ(back.Elements().size(), doc.Elements().size());
        for (qsizetype i = 0; i < doc.Elements().size(); ++i)
            expectStoredFields(*doc.Elements()[i], *back.Elements()[i], false);
        EXPECT_EQ(back.m_background, doc.m_background);
        EXPECT_EQ(back.SectionWidth(), doc.SectionWidth());
        EXPECT_EQ(back.SectionHeight(), c.height);
        EXPECT_EQ(back.PageExtentHeight(), c.height + 100);
        EXPECT_EQ(back.FoldType(), c.expectedFold);
    }
}

TEST(CardFile, CurrentVersionWithBlanksReadsWithoutTheMessage)
{
    CQuindleDoc doc;
    SampleCards::FillEveryKind(doc);
    QByteArray bytes = bytesOf(doc);
    // Makes sure that the bytes replaced next really are the header. The new one is two bytes
    // longer, as its version text has 7 characters instead of 5.
    ASSERT_TRUE(bytes.startsWith(header()));
    bytes.replace(0, header().size(), headerWithVersion(" 3.0.0 "));

    CQuindleDoc back;
    RecordingPrompt prompt;
    ASSERT_TRUE(readBytes(bytes, back).done());
    EXPECT_TRUE(prompt.shown().isEmpty());
    ASSERT_EQ(back.Elements().size(), doc.Elements().size());
    for (qsizetype i = 0; i < doc.Elements().size(); ++i)
        expectStoredFields(*doc.Elements()[i], *back.Elements()[i], true);
    EXPECT_EQ(back.FoldType(), 2);
}

// Opening and saving an old card brings it up to date: the second read finds the current version
// and shows no message.
TEST(CardFile, AnEarlierCardIsSavedInTheCurrentLayout)
{
    CQuindleDoc doc;
    SampleCards::FillEveryKind(doc);
    CQuindleDoc old;
    RecordingPrompt prompt;
    ASSERT_TRUE(readBytes(SampleCards::EarlierVersionBytes(doc, QStringLiteral("2.0.0"), true), old).done());
    const QByteArray saved = bytesOf(old);
    EXPECT_TRUE(saved.startsWith(header()));

    // The first read left the message about the earlier version in the prompt; it has to go before
    // the check that the second read is silent.
    prompt.clear();
    CQuindleDoc back;
    ASSERT_TRUE(readBytes(saved, back).done());
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The comparison is with `old`, and with the shadow fields included: the defaults that the old
    // file lacked are now written out and must come back like any other value.
    for (qsizetype i = 0; i < old.Elements().size(); ++i)
        expectStoredFields(*old.Elements()[i], *back.Elements()[i], true);
}

// ------------------------------------------------------------ damaged input

TEST(CardFile, AStreamEndingEarlyKeepsWhatCameBefore)
{
    CQuindleDoc doc;
    doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    doc.AddElement(std::make_shared<CLine>(QPoint(70, 70), QPoint(90, 90)));
    doc.AddElement(std::make_shared<CRectangle>(QPoint(80, 80), QPoint(100, 100)));
    doc.SetSectionSize(550, 850);
    const QByteArray bytes = bytesOf(doc);
    // Cut inside the third element's record.
    const qsizetype cut = bytes.size() - 16 - 28 - 30;

    CQuindleDoc back;
    back.SetTitle(QStringLiteral("Mirthdoc1"));
    RecordingPrompt prompt;
    const FileOutcome read = readBytes(bytes.left(cut), back);
    // Damaged is the outcome even though two elements were saved from the stream; the reason tells
    // about the file, not about whether the document is empty.
    EXPECT_EQ(read.reason, FileOutcome::Reason::Damaged);
    // The card fields never came: the card keeps the default layout, and
    // the one message says that it was lost.
    EXPECT_TRUE(read.has(FileOutcome::Warning::LayoutLost));
    // The message is written out in full here rather than built from the constants, so a change of
    // its wording shows up in this test.
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral(
                  "Unexpected Error occurred... \nPlease close and re-open the application and try again!"
                  "\n\nThe card's fold and sheet size were lost; please choose them.")});
    EXPECT_EQ(prompt.shown().value(0).icon, Prompt::Icon::Error);
    ASSERT_EQ(back.Elements().size(), 2);
    EXPECT_EQ(back.Elements()[0]->GetRect(), CardRect(60, 60, 160, 120));
    EXPECT_EQ(back.Elements()[1]->m_kind, Kind::Line);
    EXPECT_EQ(back.SectionWidth(), 425);
    EXPECT_EQ(back.FoldType(), 0);

    // Named again, the layout is the card's as it is: the elements stay
    // where they were placed for it.
    CardEditing::RestoreLayout(back, FoldHalfSide, 850, 1100);
    EXPECT_EQ(back.FoldType(), FoldHalfSide);
    // The sheet of 850 x 1100 folded at the side: half of 1100 gives the width 550, and the height
    // is the full 850.
    EXPECT_EQ(back.SectionWidth(), 550);
    EXPECT_EQ(back.SectionHeight(), 850);
    EXPECT_EQ(back.Elements()[0]->GetRect(), CardRect(60, 60, 160, 120));
    EXPECT_TRUE(back.IsModified());
    // Naming the layout marks the card as modified but is no undo step, so undo cannot lead back
    // to the state without a layout.
    EXPECT_EQ(back.UndoDepth(), 0);
}

// Cuts the card after every possible number of bytes, from none to all but one, so each read in
// the reader meets the end of the stream at some length.
TEST(CardFile, EveryCutOfACardIsReportedDamaged)
{
    CQuindleDoc doc;
    SampleCards::FillEveryKind(doc);
    const QByteArray bytes = bytesOf(doc);
    RecordingPrompt prompt;
    qsizetype elementsBefore = 0;
    // Once the header has come, the card is a card's cut short before its
    // fold and sheet, which the file keeps last.
    const qsizetype headerSize = header().size();
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        CQuindleDoc back;
        // One prompt serves the whole loop, so it is emptied before each read; otherwise the
        // messages of earlier cuts would pile up in texts().
        prompt.clear();
        const FileOutcome read = readBytes(bytes.left(n), back);
        ASSERT_EQ(read.reason, FileOutcome::Reason::Damaged) << n;
        // The loss of the layout is reported from 42 bytes on, where the header is complete.
        // Before that the stream cannot be told to be a card, so there is no layout to speak of.
        ASSERT_EQ(read.has(FileOutcome::Warning::LayoutLost), n >= headerSize) << n;
        ASSERT_EQ(prompt.texts(),
                  QStringList{n >= headerSize
                                  ? kUnexpectedErrorText + QStringLiteral("\n\n") + CardFile::kLayoutLostText
                                  : kUnexpectedErrorText})
            << n;
        // A longer part never yields fewer elements.
        ASSERT_GE(back.Elements().size(), elementsBefore) << n;
        elementsBefore = back.Elements().size();
    }
    // The longest cut misses only the last byte of the card fields. All elements stand before
    // those, so the loop has to end with the full number.
    EXPECT_EQ(elementsBefore, doc.Elements().size());
    CQuindleDoc whole;
    EXPECT_TRUE(readBytes(bytes, whole).done());
}

namespace {

// A stream of the current version: header, then `elements` (the count and
// objects as raw bytes), then `tail`.
QByteArray cardWith(const QByteArray& elements, const QByteArray& tail = QByteArray())
{
    return header() + elements + tail;
}

// The fields of a base record that tests vary.
struct Base
{
    // The defaults lie within the accepted ranges, so a test that changes one member knows that
    // this member alone causes the outcome.
    CardRect rect{60, 60, 160, 120};
    qint32 lineWidth = 1;
    qint32 rotation = 0;
    qint32 shadowOffset = 4;
};

// A rectangle's base record.
QByteArray baseRecord(qint32 section = 1, const Base& base = Base())
{
    // The result is 77 bytes: these 16, nine 32-bit numbers, one single byte and six more numbers.
    // Rotation, as the seventh of the nine, starts at byte 16 + 24 = 40, and the section fills the
    // last four bytes. The order must match the reader's field for field, or every stream built
    // from it tests something else.
    QByteArray r = QByteArray::fromHex("000000"
                                       "00"
                                       "ffffff00"
                                       "0000ff00"
                                       "00000000");
    // The numbers are copied as they lie in memory. That gives the file's order, low byte first,
    // on a little-endian machine, which these tests take for granted.
    for (qint32 v : {base.rect.left, base.rect.top, base.rect.right, base.rect.bottom, 0, base.lineWidth,
                     base.rotation, 1, 0})
        r += QByteArray(reinterpret_cast<const char*>(&v), 4);
    r += char(0xFF);
    for (qint32 v : {0, 0x808080, 255, base.shadowOffset, base.shadowOffset, section})
        r += QByteArray(reinterpret_cast<const char*>(&v), 4);
    return r;
}

// Builds the long class tag: ffff, the schema with its low byte first, the name length and the
// name. The length's high byte is fixed at 0, so a name must stay below 256 characters.
QByteArray newClass(const QByteArray& name, quint16 schema = 0)
{
    QByteArray tag = QByteArray::fromHex("ffff");
    tag += char(schema & 0xFF);
    tag += char(schema >> 8);
    tag += char(name.size());
    tag += char(0);
    return tag + name;
}

QByteArray int32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// Takes any bit pattern, NAN included, which lets a test write a point that no drawing would
// produce.
QByteArray float32(float v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// Four colours fill bytes 0 to 15, the width starts at 16, the height at 20 and the fold at 24.
// Tests use left(16) to replace the whole layout and left(24) to replace just the fold.
const QByteArray kCardFields = QByteArray::fromHex("ffffff00ffffff00ffffff00ffffff00"
                                                   "a9010000"
                                                   "26020000"
                                                   "00000000");

} // namespace

TEST(CardFile, MalformedStreamsAreDamagedNotFatal)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        // How many elements come before the damage. A sound rectangle placed first shows that it
        // is kept when the entry after it cannot be read.
        int elementsKept;
    };
    const QByteArray one = QByteArray::fromHex("0100");
    const QByteArray two = QByteArray::fromHex("0200");
    const QByteArray rect = newClass("CRectangle") + baseRecord();
    // Only the class tag and the base record: each case appends the picture's size itself, as it
    // does the point count for the curve below, because those values are what it spoils.
    const QByteArray picture = newClass("CBtImage") + baseRecord();
    const QByteArray curve = newClass("CFreehandLine") + baseRecord();
    // In the rows that begin with `two + rect`, the class CRectangle has number 1 and its element
    // number 2. So 0180 opens another rectangle, 0100 points at a class and 0200 at the element
    // already read. 0700 and 0580 name numbers not given out yet. The rows with huge counts or
    // sizes claim more than the stream holds, and must fail without memory being reserved for the
    // claim.
    const Case cases[] = {
        {"nothing at all", QByteArray(), 0},
        {"a text file", QByteArray("Dear Anna,\nhappy birthday!\n"), 0},
        {"a header string longer than the file", QByteArray::fromHex("ff1000") + "Greeting", 0},
        {"a 64-bit string length", QByteArray::fromHex("ffffffffffffffff00000000ffffffff"), 0},
        {"a 16-bit string inside a 16-bit string", QByteArray::fromHex("fffefffffeff04"), 0},
        {"more elements than bytes", cardWith(QByteArray::fromHex("ffffffffffff")), 0},
        {"an unknown class", cardWith(one + newClass("CWindow") + baseRecord(), kCardFields), 0},
        {"a class name of no length", cardWith(one + newClass(""), kCardFields), 0},
        {"schema 1", cardWith(one + newClass("CRectangle", 1) + baseRecord(), kCardFields), 0},
        {"an object of a class never named",
         cardWith(one + QByteArray::fromHex("0580") + baseRecord(), kCardFields), 0},
        {"a reference to an object not read yet", cardWith(one + QByteArray::fromHex("0700"), kCardFields),
         0},
        {"a reference to a class, not an element",
         cardWith(two + rect + QByteArray::fromHex("0100"), kCardFields), 1},
        // One element at two places would move twice with one nudge and be
        // written twice by every save.
        {"a second reference to an element read before",
         cardWith(two + rect + QByteArray::fromHex("0200"), kCardFields), 1},
        {"a rectangle wider than 2^31 units",
         cardWith(two + rect + QByteArray::fromHex("0180") + baseRecord(1, {{INT_MIN, 60, INT_MAX, 120}}),
                  kCardFields),
         1},
        {"a rectangle miles off the page",
         cardWith(two + rect + QByteArray::fromHex("0180") + baseRecord(1, {{60, 60, 160, 20000000}}),
                  kCardFields),
         1},
        {"a negative point count", cardWith(two + rect + curve + int32(-1), kCardFields), 1},
        {"a point that is not a number",
         cardWith(two + rect + curve + int32(2) + float32(60) + float32(70) + float32(NAN) + float32(80),
                  kCardFields),
         1},
        {"a point beyond any card",
         cardWith(two + rect + curve + int32(1) + float32(60) + float32(3.0e9f), kCardFields), 1},
        {"a point miles off the page",
         cardWith(two + rect + curve + int32(1) + float32(60) + float32(-2.0e7f), kCardFields), 1},
        {"more points than bytes", cardWith(two + rect + curve + int32(0x10000000) + int32(0), kCardFields),
         1},
        {"a negative picture size", cardWith(two + rect + picture + int32(-3) + int32(2), kCardFields), 1},
        {"a picture larger than the file",
         cardWith(two + rect + picture + int32(4000) + int32(3000), kCardFields), 1},
        {"a picture of 2^31 x 2^31 pixels",
         cardWith(two + rect + picture + int32(0x7FFFFFFF) + int32(0x7FFFFFFF), kCardFields), 1},
        {"a section of no width",
         cardWith(one + rect, kCardFields.left(16) + int32(0) + int32(550) + int32(0)), 1},
        {"an unknown fold type", cardWith(one + rect, kCardFields.left(24) + int32(7)), 1},
        // Larger than the largest sheet: the export would want gigabytes.
        {"a section of 20000 x 20000",
         cardWith(one + rect, kCardFields.left(16) + int32(20000) + int32(20000) + int32(4)), 1},
        {"a section wider than 25 inches",
         cardWith(one + rect, kCardFields.left(16) + int32(2501) + int32(550) + int32(4)), 1},
        {"the card fields missing", cardWith(one + rect), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuindleDoc back;
        RecordingPrompt prompt;
        const FileOutcome read = readBytes(c.bytes, back);
        EXPECT_EQ(read.reason, FileOutcome::Reason::Damaged);
        // A card's own file lost the layout it ends with; anything else is
        // no card at all.
        const bool layoutLost = c.bytes.startsWith(header());
        EXPECT_EQ(read.has(FileOutcome::Warning::LayoutLost), layoutLost);
        EXPECT_EQ(prompt.texts(), QStringList{layoutLost ? kUnexpectedErrorText + QStringLiteral("\n\n") +
                                                               CardFile::kLayoutLostText
                                                         : kUnexpectedErrorText});
        EXPECT_EQ(back.Elements().size(), c.elementsKept);
        // The default section of 425 x 550 stays in place, also in the rows whose stream held
        // another size: a refused layout must not be taken over in part.
        EXPECT_EQ(back.SectionWidth(), 425);
        EXPECT_EQ(back.SectionHeight(), 550);
    }
}

TEST(CardFile, UnusualButWellFormedStreams)
{
    const QByteArray rect = newClass("CRectangle") + baseRecord();
    {
        // An empty entry carries no element.
        CQuindleDoc back;
        RecordingPrompt prompt;
        const QByteArray bytes =
            cardWith(QByteArray::fromHex("0200") + rect + QByteArray::fromHex("0000"), kCardFields);
        EXPECT_TRUE(readBytes(bytes, back).done());
        // The count in the stream says 2, but the second entry is the null tag 0000. It is passed
        // over without an error, so the list may be shorter than the count.
        ASSERT_EQ(back.Elements().size(), 1);
    }
    {
        // The bare base class reads as an element of unknown kind.
        CQuindleDoc back;
        RecordingPrompt prompt;
        const QByteArray bytes =
            cardWith(QByteArray::fromHex("0100") + newClass("CElement") + baseRecord(3), kCardFields);
        EXPECT_TRUE(readBytes(bytes, back).done());
        ASSERT_EQ(back.Elements().size(), 1);
        // CElement has no kind of its own, yet its section and rectangle are read as for any other
        // element, and Clone has to work without a derived class.
        EXPECT_EQ(back.Elements()[0]->m_kind, Kind::Unknown);
        EXPECT_EQ(back.Elements()[0]->m_section, 3);
        EXPECT_EQ(back.Elements()[0]->Clone()->GetRect(), CardRect(60, 60, 160, 120));
    }
}

// A text element's record with the given font height, before its base record.
QByteArray textRecord(qint32 fontHeight)
{
    // A text stores its own fields first and the base record after them, the other way round from
    // curves and pictures, whose own fields follow the base record.
    QByteArray r = int32(1) + int32(1) + QByteArray("\x02Hi") + int32(0) + QByteArray::fromHex("00000000");
    // The font's name is written with its length byte 5, kept in a literal of its own because the
    // A of the name would count as a hex digit. The height follows directly after the name.
    r += QByteArray::fromHex("0000") + int32(0) +
         QByteArray("\x05"
                    "Arial") +
         int32(fontHeight);
    r += QByteArray::fromHex("00") + int32(0) + QByteArray::fromHex("0000000000") + int32(400) + int32(0);
    return r;
}

TEST(CardFile, ValuesNoDialogMakesAreBoundedAsTheyAreRead)
{
    // What the program makes reads as it is (the rotation fields take -999
    // to 1000 and keep 450 as 450); beyond that, a rotation is reduced modulo
    // 360 and widths and font heights end at the largest the pages make, so
    // drawing never meets them.
    struct Case
    {
        qint32 stored;
        qint32 read;
    };
    // Between -1000 and 1000 a rotation stays as it is, so 725 is not reduced. Outside that range
    // the remainder keeps the sign of the value: 1001 - 720 = 281, -1085 + 1080 = -5, and INT_MIN
    // leaves -128.
    const Case rotations[] = {{0, 0},       {45, 45},    {-360, -360},    {360, 360},    {450, 450},
                              {-405, -405}, {725, 725},  {-999, -999},    {1000, 1000},  {-1000, -1000},
                              {1001, 281},  {-1085, -5}, {INT_MIN, -128}, {INT_MAX, 127}};
    // Widths are cut off at both ends instead of being reduced: -5 becomes 0, and everything above
    // 2500 becomes 2500.
    const Case widths[] = {{0, 0}, {1, 1}, {30, 30}, {2500, 2500}, {1376272, 2500}, {INT_MAX, 2500}, {-5, 0}};
    // A font height may be negative, so its limit works on both sides, at -2600 and 2600, and the
    // sign survives.
    const Case fontHeights[] = {{24, 24}, {2000, 2000}, {-2000, -2000}, {INT_MIN, -2600}, {INT_MAX, 2600}};
    const QByteArray one = QByteArray::fromHex("0100");
    for (const Case& c : rotations) {
        CQuindleDoc back;
        RecordingPrompt prompt;
        Base base;
        base.rotation = c.stored;
        // ASSERT, since the next line takes element 0, which exists only when the read has
        // succeeded.
        ASSERT_TRUE(readBytes(cardWith(one + newClass("CRectangle") + baseRecord(1, base), kCardFields), back)
                        .done());
        EXPECT_EQ(back.Elements()[0]->m_rotation, c.read) << "rotation " << c.stored;
    }
    for (const Case& c : widths) {
        CQuindleDoc back;
        RecordingPrompt prompt;
        Base base;
        base.lineWidth = c.stored;
        ASSERT_TRUE(
            readBytes(cardWith(one + newClass("CCircle") + baseRecord(1, base), kCardFields), back).done());
        EXPECT_EQ(back.Elements()[0]->m_lineWidth, c.read) << "line width " << c.stored;
    }
    // The limit is 2 to the power of 24 in either direction. Both offsets get the same stored
    // value from baseRecord, so one row checks the two fields together.
    const Case shadowOffsets[] = {
        {4, 4}, {-30, -30}, {1000, 1000}, {INT_MIN, -(1 << 24)}, {INT_MAX, 1 << 24}};
    for (const Case& c : shadowOffsets) {
        CQuindleDoc back;
        RecordingPrompt prompt;
        Base base;
        base.shadowOffset = c.stored;
        // The freehand line needs a point count after its base record; 0 points is a valid, empty
        // curve.
        ASSERT_TRUE(
            readBytes(cardWith(one + newClass("CFreehandLine") + baseRecord(1, base) + int32(0), kCardFields),
                      back)
                .done());
        EXPECT_EQ(back.Elements()[0]->m_shadowOffsetX, c.read) << "shadow offset " << c.stored;
        EXPECT_EQ(back.Elements()[0]->m_shadowOffsetY, c.read) << "shadow offset " << c.stored;
    }
    for (const Case& c : fontHeights) {
        CQuindleDoc back;
        RecordingPrompt prompt;
        ASSERT_TRUE(
            readBytes(cardWith(one + newClass("CText") + textRecord(c.stored) + baseRecord(), kCardFields),
                      back)
                .done());
        EXPECT_EQ(back.Elements()[0]->m_font.height, c.read) << "font height " << c.stored;
    }
}

TEST(CardFile, InputsThatOnceBrokeTheReader)
{
    // Inputs the fuzzer found; each must simply read as damaged (or well).
    const QDir dir(QStringLiteral(GREETING_SOURCE_DIR "/tests/fuzz/regressions"));
    // Every file in the folder becomes a case of its own, so a new input needs no change here.
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        RecordingPrompt prompt;
        CQuindleDoc doc;
        const FileOutcome read = readBytes(bytes, doc);
        const QStringList texts = prompt.texts();
        // Both directions matter: a damaged card must be announced, and a card that reads well
        // must not show the error. Only the start of the text is compared, because the notice
        // about the lost layout may follow it.
        EXPECT_EQ(read.reason == FileOutcome::Reason::Damaged,
                  std::any_of(texts.cbegin(), texts.cend(),
                              [](const QString& text) { return text.startsWith(kUnexpectedErrorText); }));
        QList<ElementPtr> elements;
        // The same bytes go through the clipboard decoder, which expects no header. Its answer is
        // ignored; what counts is that it returns.
        CardFile::DecodeElements(bytes, elements);
        // What was read saves and reads back.
        CQuindleDoc again;
        // Even what could be saved from a damaged stream must form a valid card, or the user could
        // not keep the rescued elements.
        EXPECT_TRUE(readBytes(bytesOf(doc), again).done());
    }
}

namespace {

std::optional<CardFile::Layout> layoutOfBytes(const QByteArray& bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return CardFile::ReadLayoutStream(in);
}

void expectLayout(const std::optional<CardFile::Layout>& got, int width, int height, int fold)
{
    // Stops this helper before the optional is dereferenced below. The calling test continues with
    // its next statement.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->sectionWidth, width);
    EXPECT_EQ(got->sectionHeight, height);
    EXPECT_EQ(got->foldType, fold);
}

} // namespace

TEST(CardFile, TheLayoutAloneIsReadFromTheHeaderAndTheFieldsAtTheEnd)
{
    // What the full read gives, in every version's layout, pictures and all.
    struct Case
    {
        QString version; // empty: the current one
        bool withFold;
        int width;
        int height;
        int storedFold;
        int fold;
    };
    // A width of 2500 is the largest accepted; the malformed streams show 2501 refused. The rows
    // of version 1.0 carry no fold, so the quick reader has to derive it from the height as the
    // full read does: 425 gives FoldQuarterTop and 850 gives FoldHalfSide.
    const Case cases[] = {
        {QString(), true, 550, 850, FoldHalfSide, FoldHalfSide},
        {QString(), true, 400, 600, FoldPostcard, FoldPostcard},
        {QString(), true, 2500, 50, FoldNoteTop, FoldNoteTop},
        {QStringLiteral("2.0.0"), true, 425, 550, FoldHalfTop, FoldHalfTop},
        {QStringLiteral("1.0"), false, 550, 425, 0, FoldQuarterTop},
        {QStringLiteral("1.0"), false, 550, 850, 0, FoldHalfSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.version + QStringLiteral(" / ") + QString::number(c.width) +
                                QStringLiteral("x") + QString::number(c.height)));
        CQuindleDoc doc;
        SampleCards::FillEveryKind(doc);
        doc.SetSectionSize(c.width, c.height);
        doc.SetFoldType(c.storedFold);
        const QByteArray bytes =
            c.version.isEmpty() ? bytesOf(doc) : SampleCards::EarlierVersionBytes(doc, c.version, c.withFold);
        RecordingPrompt prompt;
        expectLayout(layoutOfBytes(bytes), c.width, c.height, c.fold);
        // The full read of the same bytes is held to the same numbers, so the two readers cannot
        // drift apart unnoticed.
        CQuindleDoc back;
        ASSERT_NE(readBytes(bytes, back).reason, FileOutcome::Reason::Damaged);
        EXPECT_EQ(back.FoldType(), c.fold);
        EXPECT_EQ(back.SectionWidth(), c.width);
        EXPECT_EQ(back.SectionHeight(), c.height);
    }

    // A file on disk; nothing at all, a folder, a stray byte, a cut header,
    // and a cut card whose end is no layout read as none, and nothing is shown.
    const QString folder = TestSupport::FreshFolder(QStringLiteral("cardfile-layout"));
    CQuindleDoc doc;
    SampleCards::FillEveryKind(doc);
    doc.SetSectionSize(550, 850);
    doc.SetFoldType(FoldHalfSide);
    const QString path = folder + QStringLiteral("/card.mrtt");
    ASSERT_TRUE(CardFile::Write(path, doc).done());
    RecordingPrompt prompt;
    expectLayout(CardFile::ReadLayout(path), 550, 850, FoldHalfSide);
    EXPECT_FALSE(CardFile::ReadLayout(folder + QStringLiteral("/missing.mrtt")));
    EXPECT_FALSE(CardFile::ReadLayout(folder));
    const QByteArray bytes = bytesOf(doc);
    EXPECT_FALSE(layoutOfBytes("x"));
    // 20 bytes end inside the header's second string, which starts at byte 15 and would need 16
    // bytes.
    EXPECT_FALSE(layoutOfBytes(header().left(20)));
    // The header is whole here, but after the element count nothing follows, so there are no
    // fields at the end to look at.
    EXPECT_FALSE(layoutOfBytes(header() + QByteArray::fromHex("0000")));
    // Cut inside the fields: what the end then holds is no layout.
    EXPECT_FALSE(layoutOfBytes(bytes.left(bytes.size() - 3)));
    // With the fold gone, the last three numbers are a colour, 550 and 850. The 850 now stands
    // where the fold is expected, and no fold has that value.
    EXPECT_FALSE(layoutOfBytes(bytes.left(bytes.size() - 4)));
    // Values no card has.
    QByteArray wrongFold = bytes;
    // The fourth byte from the end is the low byte of the fold, the last of the three numbers.
    wrongFold[wrongFold.size() - 4] = 7;
    EXPECT_FALSE(layoutOfBytes(wrongFold));
    QByteArray tooWide = bytes;
    // The width takes the bytes 12 to 9 from the end, so this is its second byte: 550 = 0x0226
    // turns into 0x1026 = 4134, above the limit of 2500.
    tooWide[tooWide.size() - 11] = char(0x10); // 4134 wide
    EXPECT_FALSE(layoutOfBytes(tooWide));
    // A header string longer than any header ends the look before the end of
    // the file is sought.
    EXPECT_FALSE(layoutOfBytes(QByteArray("\xff\x00\x20", 3) + QByteArray(0x2000, 'a') + bytes.mid(15)));
    EXPECT_TRUE(prompt.shown().isEmpty());
}
