/*
 * Exports sheets to PDF files and reads them back to check page count, page size, pixels, messages
 * and what is left on disk. Pages reach the export in two ways: as pictures written beforehand
 * into a PdfPageFiles folder, or as a list of images that the export is given directly. Both go
 * through runShown, which turns the outcome into messages for Prompt, where a RecordingPrompt made
 * before the call collects them. RecordingProgress notes the progress calls in order and can run a
 * hook in the middle of an export. The failing cases damage the input or the destination and then
 * look at the message, the folder and any earlier file.
 */
#include "export/PdfExport.h"
#include "document/CQuindleDoc.h"
#include "export/CardExport.h"
#include "export/ExportProgress.h"
#include "export/PdfPageFiles.h"
#include "export/PictureWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"
#include "platform/Settings.h"
#include "tests/common/SampleCards.h"
#include "tests/common/TestSupport.h"

#include "PdfTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A sheet with a colour of its own in each quarter.
QImage pdfSheet(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The seed changes one channel in each quarter, so pages in the wrong order or drawn twice are
    // noticed whichever quarter is sampled. Keep seeds from 0 to 6: at 7 the blue of the second
    // quarter would be 280, which does not fit a channel.
    const QRgb quarter[4] = {qRgb(200, 20 * seed, 30), qRgb(20, 180, 40 * seed), qRgb(30 * seed, 60, 220),
                             qRgb(240, 200, 10 + seed)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, quarter[(x >= w / 2) + 2 * (y >= h / 2)]);
    return image;
}

// Keeps the calls as text so that a test can compare the whole sequence, order included, with one
// list.
class RecordingProgress : public ExportProgress
{
public:
    void start(int maximum) override { events << QStringLiteral("start %1").arg(maximum); }
    void advance(int steps) override
    {
        events << QStringLiteral("advance %1").arg(steps);
        // Calling an empty std::function throws, and most tests set no hook. The hook runs within
        // the export's own call, so what it does to the disk happens while the export is under
        // way.
        if (onAdvance)
            onAdvance();
    }
    void setValue(int value) override { events << QStringLiteral("value %1").arg(value); }
    void finish() override { events << QStringLiteral("finish"); }

    QStringList events;
    std::function<void()> onAdvance;
};

// Returns the names instead of a yes or no, so a failed comparison prints what was left behind.
QStringList temporaryLeftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("imgtmp~pdf*"), QStringLiteral("greeting-pdf-*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The fixed colour of a sheet quarter, at its centre, on the rendered page.
void expectQuarters(const QImage& page, const QImage& source)
{
    // An ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_FALSE(page.isNull());
    for (int q = 0; q < 4; ++q) {
        // Positions are fractions, so page and source may differ in size: quarter 2 is sampled at
        // 0.25 across and 0.75 down. The centre is far from the borders between colours, where
        // scaling could blend them, so the colours can be compared exactly.
        const double fx = (q % 2) ? 0.75 : 0.25, fy = (q / 2) ? 0.75 : 0.25;
        const QRgb want = source.pixel(int(source.width() * fx), int(source.height() * fy));
        const QRgb got = page.pixel(int(page.width() * fx), int(page.height() * fy));
        EXPECT_EQ(got, want) << "quarter " << q;
    }
}

// Filled edge to edge: even seen at 600 dots per inch the page's last
// corner pixel is the sheet's, not the paper's.
void expectFilledToTheCorner(const QString& pdf, int page, const QSizeF& points, const QImage& source)
{
    // A point is 1/72 inch, so a page of 612 x 396 points is 5100 x 3300 pixels here. Only the
    // last 4 x 4 of them are rendered, not the whole large page.
    const QSize pixels((points * 600 / 72).toSize());
    const QImage corner =
        PdfTools::Render(pdf, page, 600, QRect(pixels.width() - 4, pixels.height() - 4, 4, 4));
    ASSERT_EQ(corner.size(), QSize(4, 4));
    EXPECT_EQ(corner.pixel(3, 3), source.pixel(source.width() - 1, source.height() - 1));
}

// Runs the export and shows its outcome's messages, as the window does;
// true when the PDF was written.
bool runShown(const PdfExport::Pages& pages, const QString& pdf, ExportProgress* progress = nullptr)
{
    const FileOutcome outcome = PdfExport::Run(pages, pdf, progress);
    // Told on success as well as on failure, so a test can expect one message either way.
    Prompt::tell(PdfExport::Messages(outcome, pdf));
    return outcome.done();
}

bool runShown(const QList<QImage>& sheets, float k, const QString& pdf, ExportProgress* progress = nullptr)
{
    const FileOutcome outcome = PdfExport::Run(sheets, k, pdf, progress);
    Prompt::tell(PdfExport::Messages(outcome, pdf));
    return outcome.done();
}

// The failure message, then the reason on a line of its own.
void expectFailureWithReason(const QString& text, const QString& pdf)
{
    const QString head = PdfExport::WriteFailedText(pdf) + QLatin1Char('\n');
    EXPECT_TRUE(text.startsWith(head)) << qPrintable(text);
    // The text must be longer than the head, which ends in the line break; a message with an empty
    // reason would pass the check above.
    EXPECT_GT(text.size(), head.size()) << "no reason given";
}

} // namespace

// A length has 254 units to the inch and k stands for hundreds of dots per inch. 850 pixels at k 1
// are 8.5 inches, which would be 2159 exactly, but the result lies just below and the fraction is
// dropped. Rounding, or computing in float, would make the page one unit longer.
TEST(PdfExport, PageLengthIsTruncatedFromDoublePrecision)
{
    struct Case
    {
        int pixels;
        float k;
        int length;
    };
    const Case cases[] = {
        {850, 1.0f, 2158},  // 2158.99997: single precision would give 2159
        {1700, 2.0f, 2158}, // the same sheet at 200 dots per inch
        {2550, 3.0f, 2158}, {5100, 6.0f, 2158}, {1100, 1.0f, 2793}, // 11 inches
        {3300, 3.0f, 2793}, {1000, 1.0f, 2539}, {550, 1.0f, 1396},  // 1396.99998
        {100, 3.0f, 84},                                            // 84.666...
        {0, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfExport::PageLength(c.pixels, c.k), c.length) << c.pixels << " pixels at " << c.k;
}

TEST(PdfExport, WritesOnePageForEachSheetFilledByIt)
{
    TestSupport::FreshSettings();
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-two"));
    const QString pdf = dir + QStringLiteral("/card.pdf");
    // A half-fold sheet of 8.5 x 5.5 inches at 100 dots per inch.
    const QImage first = pdfSheet(850, 550, 1), second = pdfSheet(850, 550, 2);

    PdfPageFiles pages;
    ASSERT_TRUE(pages.isValid());
    // Copied now because the folder is looked for below while pages is still alive: the export
    // itself has to remove it, not the destructor.
    const QString folder = pages.folder();
    RecordingPrompt prompt;
    ASSERT_TRUE(PictureWriter::Write(pages.picturePath(), first, 1).done());
    ASSERT_TRUE(PictureWriter::Write(pages.picturePath(), second, 2).done());
    // The writer is given the common path and a number; this checks that it names page 2 as the
    // export will look for it.
    ASSERT_TRUE(QFile::exists(pages.pagePath(2)));

    RecordingProgress progress;
    EXPECT_TRUE(runShown({&pages, 2, {850, 550}, 1.0f}, pdf, &progress));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("PDF file has been successfully created at:\n") + pdf);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);
    // Two pages take two steps each, which makes 4 of the 6 announced; the final value covers the
    // rest. The sequence is compared as a whole, so a further call or another order fails.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("start 6"), QStringLiteral("advance 2"),
                                            QStringLiteral("advance 2"), QStringLiteral("value 6"),
                                            QStringLiteral("finish")}));
    // The page pictures and their folder are gone.
    EXPECT_FALSE(QFileInfo::exists(folder));

    const PdfTools::Info info = PdfTools::Read(pdf);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.pages, 2);
    ASSERT_EQ(info.pageSizes.size(), 2);
    // 2158 units are about 611.7 points, kept as 612; half a point of tolerance covers that
    // rounding.
    for (const QSizeF& size : info.pageSizes) {
        // 2158 x 1396 units; the file keeps page sizes to the nearest point.
        EXPECT_NEAR(size.width(), PdfTools::Points(2158), 0.5);
        EXPECT_NEAR(size.height(), PdfTools::Points(1396), 0.5);
    }
    EXPECT_EQ(info.producer, Settings::WebSiteAddress());

    // At 100 dots per inch the page comes back at about the size of its sheet, since k was 1; the
    // rounded page size may cost a pixel.
    const QImage page1 = PdfTools::Render(pdf, 1, 100);
    EXPECT_NEAR(page1.width(), 850, 1);
    EXPECT_NEAR(page1.height(), 550, 1);
    expectQuarters(page1, first);
    expectQuarters(PdfTools::Render(pdf, 2, 100), second);
    // Pages are counted from 1 here, while pageSizes starts at 0.
    expectFilledToTheCorner(pdf, 2, info.pageSizes[1], second);
}

TEST(PdfExport, AQuarterFoldSheetGivesOnePage)
{
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("pdf-export-one")) + QStringLiteral("/card.pdf");
    RecordingPrompt prompt;
    // 850 x 1100 pixels at 200 dots per inch: a 4.25 x 5.5 inch sheet.
    const QImage only = pdfSheet(850, 1100, 3);
    // Goes in as an image list, so the test handles no page pictures itself. 850 pixels at k 2 are
    // 4.25 inches, or 1079.5 units, cut to 1079.
    EXPECT_TRUE(runShown(QList<QImage>{only}, 2.0f, pdf));
    const PdfTools::Info info = PdfTools::Read(pdf);
    EXPECT_EQ(info.pages, 1);
    ASSERT_EQ(info.pageSizes.size(), 1);
    EXPECT_NEAR(info.pageSizes[0].width(), PdfTools::Points(1079), 0.5);
    EXPECT_NEAR(info.pageSizes[0].height(), PdfTools::Points(1396), 0.5);
    expectQuarters(PdfTools::Render(pdf, 1, 100), only);
}

TEST(PdfExport, LeavesNoTemporaryFileAnywhere)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-temp"));
    const QString tmp = dir + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    // The variable holds for the whole process, so it is put back for the tests that follow.
    const QByteArray previousTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.toUtf8());
    RecordingPrompt prompt;
    // This export has to come first: the failing one below uses card.pdf as if it were a folder,
    // which fails because a file of that name is there by then.
    const bool written = runShown(QList<QImage>{pdfSheet(300, 200, 1), pdfSheet(300, 200, 2)}, 1.0f,
                                  dir + QStringLiteral("/card.pdf"));
    // A failed export cleans up as well.
    const bool failed = runShown(QList<QImage>{pdfSheet(300, 200, 1)}, 1.0f,
                                 dir + QStringLiteral("/card.pdf/inside-a-file.pdf"));
    qputenv("TMPDIR", previousTmp);

    EXPECT_TRUE(written);
    EXPECT_FALSE(failed);
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(temporaryLeftovers(ProgramFolder()), QStringList());
    // The tmp folder is not a file and so does not appear; a partly written file beside the PDF
    // would, even a hidden one.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("card.pdf")});
}

TEST(PdfExport, AFileThatCannotBeWrittenIsReported)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-unwritable"));
    // Opening it for writing creates the file that then stands where the first case needs a
    // folder.
    QFile blocker(dir + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case
    {
        const char* what;
        QString pdf;
        bool withSecondPage;
    };
    // Both cases announce two pages; the second writes only the first picture, so the destination
    // is fine and the fault is in the input.
    const Case cases[] = {
        {"folder is a file", dir + QStringLiteral("/file/card.pdf"), true},
        {"page picture missing", dir + QStringLiteral("/missing-page.pdf"), false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since the export removes the folder even when it fails, and the
        // prompt must start with no messages.
        PdfPageFiles pages;
        RecordingPrompt prompt;
        ASSERT_TRUE(PictureWriter::Write(pages.picturePath(), pdfSheet(200, 100, 1), 1).done());
        if (c.withSecondPage)
            PictureWriter::Write(pages.picturePath(), pdfSheet(200, 100, 2), 2);
        RecordingProgress progress;
        EXPECT_FALSE(runShown({&pages, 2, {200, 100}, 1.0f}, c.pdf, &progress)) << c.what;
        ASSERT_EQ(prompt.shown().size(), 1) << c.what;
        expectFailureWithReason(prompt.shown()[0].text, c.pdf);
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Error);
        // The end of progress is reported on failure too, or a display would stay open, but the
        // full value 6 is kept for a finished file.
        EXPECT_EQ(progress.events.last(), QStringLiteral("finish")) << c.what;
        EXPECT_FALSE(progress.events.contains(QStringLiteral("value 6"))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(pages.folder())) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/file/card.pdf")));
}

TEST(PdfExport, AFileLostBeforeItIsFinishedIsNoSuccess)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-lost"));
    const QString out = dir + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString pdf = out + QStringLiteral("/card.pdf");
    RecordingPrompt prompt;
    RecordingProgress progress;
    // The folder of the PDF disappears while the pages are drawn.
    progress.onAdvance = [&] { QDir(out).removeRecursively(); };
    // The destination is there when the export starts and goes at the first advance, so a check
    // made only at the start would report success. The failure has to be noticed when the file is
    // finished.
    EXPECT_FALSE(runShown(QList<QImage>{pdfSheet(200, 100, 1)}, 1.0f, pdf, &progress));
    ASSERT_EQ(prompt.texts().size(), 1);
    expectFailureWithReason(prompt.texts()[0], pdf);
}

TEST(PdfExport, AFailedExportLeavesAnEarlierFileAsItWas)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-earlier"));
    const QString pdf = dir + QStringLiteral("/good.pdf");
    // Only compared byte for byte, never read as a PDF, so it need not be a complete one.
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4 the card the user printed last week");

    struct Case
    {
        const char* what;
        std::function<bool()> run;
    };
    // Each run makes its own page folder when it is called, not when the table is built, because
    // an export uses the folder up.
    const Case cases[] = {
        // The second page picture never reached the temporary folder.
        {"page picture missing",
         [&] {
             PdfPageFiles pages;
             PictureWriter::Write(pages.picturePath(), pdfSheet(200, 100, 1), 1);
             return runShown({&pages, 2, {200, 100}, 1.0f}, pdf);
         }},
        // The second page picture was cut short (as on a full disk).
        {"page picture cut short",
         [&] {
             PdfPageFiles pages;
             PictureWriter::Write(pages.picturePath(), pdfSheet(200, 100, 1), 1);
             PictureWriter::Write(pages.picturePath(), pdfSheet(200, 100, 2), 2);
             // The file is still there under its name, so looking whether it exists is not enough
             // to refuse it; its content has to be read in full.
             QFile::resize(pages.pagePath(2), QFileInfo(pages.pagePath(2)).size() / 2);
             return runShown({&pages, 2, {200, 100}, 1.0f}, pdf);
         }},
        // The second page picture cannot be written (as on a full disk).
        {"page picture not written",
         [&] {
             // A null image has no pixels to write, so this fails while the export makes its own
             // page pictures, after the first sheet was good.
             return runShown(QList<QImage>{pdfSheet(200, 100, 1), QImage()}, 1.0f, pdf);
         }},
    };
    for (const Case& c : cases) {
        // Written again for each case, so that damage done by one does not show up in the next. It
        // must be closed before the run, and the same object is opened again to read the result.
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        RecordingPrompt prompt;
        EXPECT_FALSE(c.run()) << c.what;
        ASSERT_EQ(prompt.texts().size(), 1) << c.what;
        expectFailureWithReason(prompt.texts()[0], pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier) << c.what;
        file.close();
        // Also shows that no half-made replacement stays beside the earlier file.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("good.pdf")})
            << c.what;
    }
}

// A card's sheets go into the PDF pixel for pixel as the picture export
// writes them: each page's picture is its sheet.
TEST(PdfExport, TheCardsPagesHoldItsSheetsPixels)
{
    RecordingPrompt prompt;
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pdf-export-sheets"));
    CQuindleDoc doc;
    SampleCards::FillEveryKind(doc); // a half fold: two sheets
    const QString pdf = dir + QStringLiteral("/card.pdf");
    using Output = CardExport::Options::Output;
    // Both exports need the same factor, since their pixels are compared one by one below.
    ASSERT_TRUE(CardExport::Export(doc, pdf, {.output = Output::SheetPdf, .factor = 2.0f}).done());
    ASSERT_TRUE(CardExport::Export(doc, dir + QStringLiteral("/sheet.png"),
                                   {.output = Output::SheetPictures, .factor = 2.0f})
                    .done());

    EXPECT_EQ(PdfTools::Read(pdf).pages, 2);
    EXPECT_EQ(PdfTools::ImageEncodings(pdf), (QStringList{QStringLiteral("image"), QStringLiteral("image")}));
    // Both page pictures' compressed rows were copied in as they were written,
    // each row keeping its own filter.
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the file, so the order and spacing of these keys matter: writing
    // them differently fails here even if the pages look the same.
    EXPECT_EQ(written.readAll().count("/Predictor 15 /Colors 3 /BitsPerComponent 8"), 2);
    const QList<QImage> pages = PdfTools::ExtractImages(pdf);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Given sheet.png, the picture export numbers its files from 1: sheet1.png and sheet2.png.
        const QImage sheetPicture(dir + QStringLiteral("/sheet%1.png").arg(i + 1));
        ASSERT_FALSE(sheetPicture.isNull());
        EXPECT_EQ(pages[i].size(), sheetPicture.size());
        // Images of different formats do not compare equal even if their pixels match, so both are
        // brought to the same one first.
        EXPECT_TRUE(pages[i].convertToFormat(QImage::Format_RGB32) ==
                    sheetPicture.convertToFormat(QImage::Format_RGB32))
            << "page " << i + 1;
    }
}

TEST(PdfExport, ImpossibleSheetsAreAnUnexpectedError)
{
    PdfPageFiles pages;
    RecordingPrompt prompt;
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("pdf-export-bad")) + QStringLiteral("/card.pdf");
    // A k of 0 allows no page length. No picture was written for the announced page either, yet
    // the message expected is not the one for a failed write: the sheet's size is refused first,
    // and no file is made.
    EXPECT_FALSE(runShown({&pages, 1, {850, 1100}, 0.0f}, pdf));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral(
                  "Unexpected Error occurred... \nPlease close and re-open the application and try again!")});
    EXPECT_FALSE(QFile::exists(pdf));
}
