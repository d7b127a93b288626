/*
 * Exports cards as pictures into fresh folders, then checks the outcome, the files on disk and the
 * messages shown. A RecordingPrompt is set up before anything is exported and its texts are
 * compared at the end. ExportAndTell runs an export and passes its messages to that prompt, while
 * CardExport::Export reports only through the FileOutcome it returns. Sizes tie the tests
 * together: a card unit is a hundredth of an inch and the factor is pixels per unit, so factor 3
 * means 300 dots per inch.
 */
#include "export/CardExport.h"
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "export/PictureWriter.h"
#include "export/SectionRenderer.h"
#include "platform/RecordingPrompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

using Output = CardExport::Options::Output;

// k scales card units to pixels: at 1 the default card's sheet is 850 x 1100 pixels.
CardExport::Options sheetPictures(float k)
{
    return {.output = Output::SheetPictures, .factor = k};
}

// With frontOnly set, the resolution test reads back just the picture numbered 1.
CardExport::Options sectionPictures(float k, bool frontOnly = false)
{
    return {.output = Output::SectionPictures, .factor = k, .frontOnly = frontOnly};
}

// Sections count from 1. The square spans 100 to 200 units both ways, so a section must be at
// least 200 units high to hold it whole; the 300 x 200 postcard just does.
void addShape(CQuindleDoc& doc, int section)
{
    auto r = std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 200));
    r->m_section = section;
    doc.AddElement(r);
}

} // namespace

TEST(CardExport, QuarterFoldWritesOneSheetAndSaysWhere)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-1"));
    CQuindleDoc doc;
    addShape(doc, 1);
    // One sheet keeps the chosen name as it is; a number is put before the extension when there
    // are two.
    const QString path = folder + QStringLiteral("/card.png");
    EXPECT_TRUE(TestSupport::ExportAndTell(doc, path, sheetPictures(1.0f)).done());
    EXPECT_EQ(QImageReader(path).size(), QSize(850, 1100));
    EXPECT_EQ(prompt.texts(), QStringList{CardExport::kImageWrittenText + QDir::toNativeSeparators(path)});
}

TEST(CardExport, TwoSheetsAreNumberedAndAKeptFileDoesNotStopTheOther)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-2"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfSide);
    const QString path = folder + QStringLiteral("/card.jpg");
    QFile old(folder + QStringLiteral("/card1.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These bytes are not a picture, so any export that touched the file would show when it is
    // read back.
    old.write("keep me");
    old.close();

    CardExport::Options options = sheetPictures(1.0f);
    // Files names every sheet the export would make, including one that already exists, so it is
    // asked before keep is set.
    EXPECT_EQ(CardExport::Files(doc, path, options),
              (QStringList{folder + QStringLiteral("/card1.jpg"), folder + QStringLiteral("/card2.jpg")}));
    // Entries in keep are full paths in the same form as Files returns them.
    options.keep = QStringList{folder + QStringLiteral("/card1.jpg")}; // the user said No
    const FileOutcome outcome = TestSupport::ExportAndTell(doc, path, options);
    // The status is Refused although card2.jpg was written. What reached the disk has to be read
    // from written, not from the status.
    EXPECT_EQ(outcome.status, FileOutcome::Status::Refused);
    EXPECT_EQ(outcome.written, QStringList{folder + QStringLiteral("/card2.jpg")});
    QFile kept(folder + QStringLiteral("/card1.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/card2.jpg")).format(), QByteArray("jpeg"));
    // The message names the one sheet written, not the folder.
    EXPECT_EQ(prompt.texts(), QStringList{CardExport::kImageWrittenText +
                                          QDir::toNativeSeparators(folder + QStringLiteral("/card2.jpg"))});
}

TEST(CardExport, NoSuccessAfterAFailedSave)
{
    RecordingPrompt prompt;
    CQuindleDoc doc;
    const QString path = QStringLiteral("/nonexistent-folder-for-tests/card.png");
    EXPECT_TRUE(TestSupport::ExportAndTell(doc, path, sheetPictures(1.0f)).failed());
    // The whole list is compared, so a success message shown beside the failure would fail the
    // test too.
    EXPECT_EQ(prompt.texts(),
              QStringList{PictureWriter::FailedText(QStringLiteral("No such file or directory"))});
}

// A card no dialog can make (a damaged file's sections 1000 inches wide)
// is refused before anything is rendered, with the size in the message.
TEST(CardExport, PicturesBeyondThePixelBudgetAreRefused)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-budget"));
    CQuindleDoc doc;
    // At factor 1 a section is 100000 pixels each way. The default quarter fold puts two by two on
    // a sheet, hence 200000 x 200000 for sheet pictures and 100000 x 100000 for section pictures.
    doc.SetSectionSize(100000, 100000);
    addShape(doc, 1);
    const QString path = folder + QStringLiteral("/card.png");
    for (const CardExport::Options& options : {sheetPictures(1.0f), sectionPictures(1.0f)}) {
        const FileOutcome refused = CardExport::Check(doc, path, options);
        EXPECT_EQ(refused.reason, FileOutcome::Reason::TooLarge);
        // Export has to refuse by itself, even when the caller has not asked Check first.
        EXPECT_EQ(CardExport::Export(doc, path, options).reason, FileOutcome::Reason::TooLarge);
        // Neither Check nor Export shows anything, so the message is built and told here. That
        // makes one text for each turn of the loop, and the PDF export below adds the third.
        Prompt::tell(CardExport::Messages(refused, path, options.output));
    }
    EXPECT_TRUE(TestSupport::ExportAndTell(doc, folder + QStringLiteral("/card.pdf"),
                                           {.output = Output::SheetPdf, .factor = 1.0f})
                    .failed());
    EXPECT_TRUE(QDir(folder).isEmpty());
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("200000 x 200000 pixels")));
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("100000 x 100000 pixels")));
    // The largest real sheet at the highest resolution passes.
    EXPECT_TRUE(CardExport::TooLargeText(QSize(15000, 15000)).isEmpty());
}

TEST(CardExport, SectionPicturesAreUprightAndNumbered)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-3"));
    for (int fold : {FoldQuarterSide, FoldPostcard}) {
        CQuindleDoc doc;
        doc.SetFoldType(fold);
        // The fold number goes into the name because both folds share the folder. Without it the
        // quarter fold's third and fourth pictures would still be there when the postcard is
        // checked.
        const QString path = folder + QStringLiteral("/party%1.jpg").arg(fold);
        EXPECT_TRUE(TestSupport::ExportAndTell(doc, path, sectionPictures(1.0f)).done());
        const int count = fold == FoldPostcard ? 2 : 4;
        // The loop runs to 4 for the postcard as well, so that pictures 3 and 4 are proved absent.
        for (int s = 1; s <= 4; ++s) {
            const QString file = folder + QStringLiteral("/party%1%2.jpg").arg(fold).arg(s);
            EXPECT_EQ(QFileInfo::exists(file), s <= count) << file.toStdString();
        }
        EXPECT_EQ(
            QImageReader(folder + QStringLiteral("/party") + QString::number(fold) + QStringLiteral("1.jpg"))
                .size(),
            QSize(425, 550));
    }
    // Unlike a sheet export, a section export that succeeds shows no message.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(CardExport, PicturesRecordTheResolutionTheyWereRenderedAt)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-dpi"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldPostcard);
    doc.SetSectionSize(300, 200); // small pictures: quick to write at 300 dots per inch
    addShape(doc, 1);
    for (int dpi : {150, 300}) {
        const float k = float(dpi) / 100.0f;
        for (const char* ext : {"png", "jpg", "tif", "bmp"}) {
            const QString sheet = folder + QStringLiteral("/sheet%1.%2").arg(dpi).arg(QLatin1String(ext));
            const QString section = folder + QStringLiteral("/section%1.%2").arg(dpi).arg(QLatin1String(ext));
            ASSERT_TRUE(CardExport::Export(doc, sheet, sheetPictures(k)).done());
            ASSERT_TRUE(CardExport::Export(doc, section, sectionPictures(k, true)).done());
            // The postcard gives two sheets, numbered 1 and 2; its section pictures were limited
            // to the front, so there is one to read.
            for (const QString& file :
                 {PictureWriter::IndexedPath(sheet, 1), PictureWriter::IndexedPath(sheet, 2),
                  PictureWriter::IndexedPath(section, 1)}) {
                const QImage written(file);
                ASSERT_FALSE(written.isNull()) << file.toStdString();
                // Dots per metre are stored rounded; a dot per inch either way is exact enough.
                EXPECT_NEAR(written.dotsPerMeterX() * 0.0254, dpi, 0.5) << file.toStdString();
                EXPECT_NEAR(written.dotsPerMeterY() * 0.0254, dpi, 0.5) << file.toStdString();
            }
        }
    }
    // The bitmap's header holds it in its own bytes: pixels per metre at 38 and 42.
    QFile bmp(folder + QStringLiteral("/sheet3001.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    // 46 bytes reach just past the second field, which fills bytes 42 to 45.
    const QByteArray header = bmp.read(46);
    ASSERT_EQ(header.size(), 46);
    // Puts four bytes together, lowest first. The cast to quint8 matters because char may be
    // signed, and a byte of 0x80 or more would then set all the higher bits. Here the bytes 0x23,
    // 0x2E, 0, 0 give 0x2E23, which is 11811.
    const auto le32 = [&header](int at) {
        return quint32(quint8(header[at])) | quint32(quint8(header[at + 1])) << 8 |
               quint32(quint8(header[at + 2])) << 16 | quint32(quint8(header[at + 3])) << 24;
    };
    // 300 dots per inch divided by 0.0254 metres per inch is 11811.02, stored as 11811.
    EXPECT_EQ(le32(38), 11811u);
    EXPECT_EQ(le32(42), 11811u);
}

// JPEG and TIFF sheets are written band by band as they render; the files
// must be what the whole sheet, rendered and written at once, made. The
// sheets here are several bands high, of an odd height, with shapes,
// gradients and text across the bands' seams.
TEST(CardExport, StreamedSheetsAreTheWholeSheetsPictures)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-streamed"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfSide);
    // Two sections lie side by side on each sheet: 2 x 150 x 3 is 900 pixels across and 333 x 3 is
    // 999 down.
    doc.SetSectionSize(150, 333); // sheets of 900 x 999 pixels at 300 dots per inch
    for (int s = 1; s <= 4; ++s) {
        auto box = std::make_shared<CRectangle>(QPoint(10, 20 * s), QPoint(140, 300));
        box->m_section = s;
        box->m_lineWidth = 4;
        box->m_fillStyle = 31; // a gradient
        box->m_fillColor = 0xFF3060C0;
        // Turns of 15, 30, 45 and 60 degrees give slanted edges, where a band drawn out of place
        // would show.
        box->m_rotation = 15 * s;
        doc.AddElement(box);
        auto text = std::make_shared<CText>(QPoint(10, 60), QPoint(140, 320));
        text->m_section = s;
        text->m_text = QStringLiteral("Many happy returns of the day, section %1").arg(s);
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 30;
        doc.AddElement(text);
    }
    // The exports and the direct RenderSheet calls below draw from the same prepared document, so
    // their pictures can be compared.
    doc.PrepareForDrawing();
    const float k = 3.0f;

    for (const char* ext : {"tif", "bmp", "png", "jpg"}) {
        SCOPED_TRACE(ext);
        const QString path = folder + QStringLiteral("/card.") + QLatin1String(ext);
        ASSERT_TRUE(CardExport::Export(doc, path, sheetPictures(k)).done());
        for (int sheet = 0; sheet < 2; ++sheet) {
            SCOPED_TRACE(sheet);
            // RenderSheet counts sheets from 0 while file names count from 1, hence sheet + 1
            // below.
            const QImage whole = SectionRenderer::RenderSheet(doc, sheet, k);
            ASSERT_EQ(whole.size(), QSize(900, 999));
            const QImage file(PictureWriter::IndexedPath(path, sheet + 1));
            ASSERT_EQ(file.size(), whole.size());
            EXPECT_NEAR(file.dotsPerMeterX() * 0.0254, 300, 0.5);
            EXPECT_NEAR(file.dotsPerMeterY() * 0.0254, 300, 0.5);
            // QImage equality also compares the pixel format, and a loaded file may come back in
            // another one, so it is brought to RGB888 like the rendered sheet.
            const QImage pixels = file.convertToFormat(QImage::Format_RGB888);
            // TIFF, BMP and PNG must match exactly. JPEG loses detail, so it is compared with the
            // same sheet encoded and decoded by Qt rather than with the rendered pixels.
            if (QLatin1String(ext) != QLatin1String("jpg")) {
                EXPECT_EQ(pixels, whole);
                continue;
            }
            // The whole sheet through Qt's JPEG writer, as before.
            QBuffer qt;
            qt.open(QIODevice::WriteOnly);
            ASSERT_TRUE(QImageWriter(&qt, "jpeg").write(whole));
            QImage before;
            ASSERT_TRUE(before.loadFromData(qt.data(), "JPEG"));
            before = before.convertToFormat(QImage::Format_RGB888);
            int largest = 0;
            for (int y = 0; y < whole.height(); ++y) {
                // x counts colour bytes, three to a pixel, so 2700 in a row of 900 pixels.
                for (int x = 0; x < whole.width() * 3; ++x)
                    largest = std::max(
                        largest, std::abs(int(pixels.constScanLine(y)[x]) - int(before.constScanLine(y)[x])));
            }
            // The largest difference in any one colour byte may be 1 of 255, which leaves room for
            // rounding but not for a visible seam.
            EXPECT_LE(largest, 1);
        }
    }
}
