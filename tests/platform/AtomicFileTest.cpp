// A file that cannot be written whole (a full disk) is never put in place
// of the earlier one, and the failure says why. The disk is made "full" by
// the process's file size limit: writes beyond it come up short, then fail.
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CText.h"
#include "export/CardExport.h"
#include "export/PictureWriter.h"
#include "export/WebPage.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"
#include "platform/RecordingPrompt.h"
#include "platform/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Fills the open file with `bytes`.
std::function<bool(QFileDevice&, QString&)> bytesOf(const QByteArray& bytes)
{
    return [bytes](QFileDevice& file, QString&) { return file.write(bytes) == bytes.size(); };
}

} // namespace

TEST(AtomicFile, AFileThatDoesNotFitLeavesTheEarlierOneAsItWas)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("atomic-file"));
    CQuindleDoc card;
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 300));
    text->m_text = QString(30000, QLatin1Char('x')); // some 30 kB, more than a write buffer
    card.AddElement(text);
    const QByteArray small(3000, 'y'); // less than a write buffer
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));

    // The card's sheet exported band by band; the reason is the one the
    // message gives.
    card.PrepareForDrawing();
    const auto exportSheet = [&](const QString& path, QString* why) {
        RecordingPrompt prompt;
        const bool done = TestSupport::ExportAndTell(card, path, {.factor = 1.0f}).done();
        *why = prompt.texts().value(0).remove(PictureWriter::kFailedText + QLatin1Char('\n'));
        return done;
    };
    struct Case
    {
        const char* what;
        QString name;
        std::function<bool(const QString&, QString*)> write;
    };
    const Case cases[] = {
        {"a card", QStringLiteral("card.mrtc"),
         [&](const QString& path, QString* why) {
             const FileOutcome written = CardFile::Write(path, card);
             *why = written.why;
             return written.done();
         }},
        {"a small file", QStringLiteral("small.html"),
         [&](const QString& path, QString* why) {
             AtomicFile file(path);
             const bool done =
                 file.open(QIODevice::WriteOnly) && file.write(small) == small.size() && file.commit();
             *why = file.failure();
             return done;
         }},
        {"a BMP picture", QStringLiteral("sheet.bmp"),
         [&](const QString& path, QString* why) { return PictureWriter::Save(path, picture, why); }},
        {"a TIFF picture", QStringLiteral("sheet.tif"),
         [&](const QString& path, QString* why) { return PictureWriter::Save(path, picture, why); }},
        {"a PNG picture", QStringLiteral("sheet.png"),
         [&](const QString& path, QString* why) { return PictureWriter::Save(path, picture, why); }},
        {"a sheet streamed as JPEG", QStringLiteral("streamed.jpg"), exportSheet},
        {"a sheet streamed as TIFF", QStringLiteral("streamed.tif"), exportSheet},
        {"a sheet streamed as PNG", QStringLiteral("streamed.png"), exportSheet},
    };
    const QByteArray earlier = QByteArrayLiteral("the user's earlier file");
    for (const Case& c : cases) {
        const QString path = dir + QLatin1Char('/') + c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        QString why;
        bool written = true;
        {
            const TestSupport::FileSizeLimit limit(1024);
            written = c.write(path, &why);
        }
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(why, QStringLiteral("File too large")) << c.what;
        EXPECT_EQ(TestSupport::ReadFile(path), earlier) << c.what;
        // Nor is anything left beside it.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), int(&c - cases) + 1) << c.what;
    }
}

// The private temporary files are written in place, with every failed write
// noticed all the same: a PDF export whose page picture does not fit fails
// with the reason and leaves the earlier PDF as it was.
TEST(ScratchFile, AShortWriteIsAFailureWithItsReason)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("scratch-file"));
    {
        ScratchFile file(dir + QStringLiteral("/page.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(3000, 'y');
        const TestSupport::FileSizeLimit limit(1024);
        EXPECT_NE(file.write(bytes), bytes.size());
        EXPECT_TRUE(file.failed());
        EXPECT_EQ(file.failure(), QStringLiteral("File too large"));
    }

    RecordingPrompt prompt;
    CQuindleDoc card;
    card.AddElement(std::make_shared<CText>(QPoint(60, 60), QPoint(300, 300)));
    const QString pdf = dir + QStringLiteral("/card.pdf");
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4 the card printed last week");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    FileOutcome outcome;
    {
        // The page picture holds 850 x 1100 pixels, 2.8 MB: deflated, even
        // a blank one takes some 2.7 KB (deflate packs at most 1032 bytes into one).
        const TestSupport::FileSizeLimit limit(1024);
        outcome = TestSupport::ExportAndTell(
            card, pdf, {.output = CardExport::Options::Output::SheetPdf, .factor = 1.0f});
    }
    EXPECT_TRUE(outcome.failed());
    EXPECT_EQ(TestSupport::ReadFile(pdf), earlier);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].endsWith(QStringLiteral("\nFile too large")))
        << prompt.texts()[0].toStdString();
}

// A set of files goes in place whole: a file of it that does not fit (the
// last) leaves every earlier file of the set as it was, nothing beside them.
TEST(AtomicFileSet, AFileThatDoesNotFitLeavesEveryEarlierFileOfTheSetAsItWas)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("atomic-file-set"));
    const QStringList names{QStringLiteral("page.html"), QStringLiteral("page1.jpg"),
                            QStringLiteral("page2.jpg")};
    for (const QString& name : names)
        EXPECT_TRUE(TestSupport::WriteFile(dir + QLatin1Char('/') + name, "earlier " + name.toUtf8()));
    const QByteArray small(500, 's');
    const QByteArray large(3000, 'l'); // beyond the limit below

    struct Case
    {
        const char* what;
        std::function<void(AtomicFileSet&)> write;
        QString reason;
        QString failedName;
    };
    const Case cases[] = {
        {"the last file does not fit",
         [&](AtomicFileSet& files) {
             QString why;
             EXPECT_TRUE(files.write(dir + "/page.html", bytesOf(small), why));
             EXPECT_TRUE(files.write(dir + "/page1.jpg", bytesOf(small), why));
             EXPECT_FALSE(files.write(dir + "/page2.jpg", bytesOf(large), why));
             EXPECT_EQ(why, QStringLiteral("File too large"));
         },
         QStringLiteral("File too large"), dir + "/page2.jpg"},
        {"the encoder fails on the second file, and the set takes no more",
         [&](AtomicFileSet& files) {
             QString why;
             EXPECT_TRUE(files.write(dir + "/page.html", bytesOf(small), why));
             EXPECT_FALSE(files.write(
                 dir + "/page1.jpg",
                 [](QFileDevice& file, QString& reason) {
                     file.write("half a picture");
                     reason = QStringLiteral("Unable to write image data");
                     return false;
                 },
                 why));
             EXPECT_EQ(why, QStringLiteral("Unable to write image data"));
             EXPECT_FALSE(files.write(dir + "/page2.jpg", bytesOf(small), why));
         },
         QStringLiteral("Unable to write image data"), dir + "/page1.jpg"},
        {"a folder stands in the way",
         [&](AtomicFileSet& files) {
             QString why;
             EXPECT_TRUE(files.write(dir + "/page.html", bytesOf(small), why));
             EXPECT_FALSE(files.write(dir + "/sub", bytesOf(small), why));
         },
         QStringLiteral("Filename refers to a directory"), dir + "/sub"},
    };
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("sub")));
    for (const Case& c : cases) {
        AtomicFileSet files;
        {
            const TestSupport::FileSizeLimit limit(1024);
            c.write(files);
        }
        EXPECT_TRUE(files.failed()) << c.what;
        EXPECT_FALSE(files.commit()) << c.what;
        EXPECT_EQ(files.failure(), c.reason) << c.what;
        EXPECT_EQ(files.failedName(), c.failedName) << c.what;
        for (const QString& name : names)
            EXPECT_EQ(TestSupport::ReadFile(dir + QLatin1Char('/') + name), "earlier " + name.toUtf8())
                << c.what;
        EXPECT_EQ(filesIn(dir), names) << c.what;
    }

    // A set left uncommitted takes its files with it.
    {
        AtomicFileSet files;
        QString why;
        EXPECT_TRUE(files.write(dir + "/page1.jpg", bytesOf(small), why));
        EXPECT_EQ(filesIn(dir).size(), names.size() + 1);
    }
    EXPECT_EQ(filesIn(dir), names);
}

// Once every file is in, all of them are replaced, each keeping the
// permissions of the file it replaces; a link is written through.
TEST(AtomicFileSet, ACompleteSetReplacesEveryFileKeepingTheirPermissions)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("atomic-file-set-done"));
    EXPECT_TRUE(TestSupport::WriteFile(dir + "/card1.png", "earlier first sheet"));
    ASSERT_TRUE(
        QFile::setPermissions(dir + "/card1.png", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_TRUE(TestSupport::WriteFile(dir + "/real2.png", "earlier second sheet"));
    ASSERT_TRUE(QFile::link(dir + "/real2.png", dir + "/card2.png"));

    AtomicFileSet files;
    QString why;
    EXPECT_TRUE(files.write(dir + "/card1.png", bytesOf("new first sheet"), why));
    EXPECT_TRUE(files.write(dir + "/card2.png", bytesOf("new second sheet"), why));
    EXPECT_TRUE(files.write(dir + "/card3.png", bytesOf("a new file"), why));
    // Nothing is in place before the commit.
    EXPECT_EQ(TestSupport::ReadFile(dir + "/card1.png"), "earlier first sheet");
    EXPECT_FALSE(QFileInfo::exists(dir + "/card3.png"));
    ASSERT_TRUE(files.commit());

    EXPECT_EQ(TestSupport::ReadFile(dir + "/card1.png"), "new first sheet");
    // The owner's, group's and others' bits, not the user's own (ReadUser...).
    EXPECT_EQ(QFileInfo(dir + "/card1.png").permissions() & ~QFile::Permissions(0x0F00),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_TRUE(QFileInfo(dir + "/card2.png").isSymLink());
    EXPECT_EQ(TestSupport::ReadFile(dir + "/real2.png"), "new second sheet");
    EXPECT_EQ(TestSupport::ReadFile(dir + "/card3.png"), "a new file");
    EXPECT_TRUE(QFileInfo(dir + "/card3.png").permissions() & QFile::ReadOther); // as any new file
    EXPECT_EQ(filesIn(dir), (QStringList{"card1.png", "card2.png", "card3.png", "real2.png"}));
}


// The exports that write several files put all of them in place or none: a
// disk that fills up part way leaves the earlier set byte for byte as it
// was, and a complete export replaces every file of it.
TEST(AtomicFileSet, ExportsOfSeveralFilesReplaceTheEarlierSetWholeOrNotAtAll)
{
    struct Case
    {
        const char* what;
        int fold;
        QStringList files; // the set, the largest file not first
        std::function<FileOutcome(const CQuindleDoc&, const QString& dir)> run;
    };
    const auto sheets = [](const char* name) {
        return [name](const CQuindleDoc& card, const QString& dir) {
            return TestSupport::ExportAndTell(card, dir + QLatin1Char('/') + QLatin1String(name),
                                              {.factor = 1.0f});
        };
    };
    const Case cases[] = {
        {"two sheets streamed as PNG", FoldHalfSide, {"card1.png", "card2.png"}, sheets("card.png")},
        {"two sheets streamed as JPEG", FoldHalfTop, {"card1.jpg", "card2.jpg"}, sheets("card.jpg")},
        {"two whole sheets as GIF", FoldHalfSide, {"card1.gif", "card2.gif"}, sheets("card.gif")},
        {"a picture per section",
         FoldHalfSide,
         {"card1.jpg", "card2.jpg", "card3.jpg", "card4.jpg"},
         [](const CQuindleDoc& card, const QString& dir) {
             return TestSupport::ExportAndTell(
                 card, dir + "/card.jpg",
                 {.output = CardExport::Options::Output::SectionPictures, .factor = 1.0f});
         }},
        {"a web page",
         FoldHalfTop,
         {"card.html", "card1.jpg", "card2.jpg", "card3.jpg", "card4.jpg"},
         [](const CQuindleDoc& card, const QString& dir) {
             const FileOutcome outcome = WebPage::Export(card, dir + "/card.html");
             Prompt::tell(WebPage::Messages(outcome, dir + "/card.html"));
             return outcome;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuindleDoc card;
        SampleCards::FillDenseText(card, c.fold);
        // The new set, written where nothing was, gives the sizes.
        const QString fresh = TestSupport::FreshFolder(QStringLiteral("file-set-fresh"));
        {
            RecordingPrompt prompt;
            ASSERT_TRUE(c.run(card, fresh).done());
        }
        QStringList sorted = c.files;
        sorted.sort();
        ASSERT_EQ(filesIn(fresh), sorted);
        qint64 largest = 0, others = 0;
        for (const QString& name : c.files) {
            const qint64 size = QFileInfo(fresh + QLatin1Char('/') + name).size();
            if (size > largest) {
                others = std::max(others, largest);
                largest = size;
            } else {
                others = std::max(others, size);
            }
        }
        ASSERT_GT(largest, 2 * others);
        ASSERT_LT(QFileInfo(fresh + QLatin1Char('/') + c.files[0]).size(), largest);

        const QString dir = TestSupport::FreshFolder(QStringLiteral("file-set-earlier"));
        for (const QString& name : c.files)
            EXPECT_TRUE(
                TestSupport::WriteFile(dir + QLatin1Char('/') + name, "the earlier " + name.toUtf8()));
        RecordingPrompt prompt;
        FileOutcome outcome;
        {
            const TestSupport::FileSizeLimit limit(rlim_t((largest + others) / 2));
            outcome = c.run(card, dir);
        }
        EXPECT_TRUE(outcome.failed());
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(prompt.texts()[0], PictureWriter::FailedText(QStringLiteral("File too large")));
        for (const QString& name : c.files)
            EXPECT_EQ(TestSupport::ReadFile(dir + QLatin1Char('/') + name), "the earlier " + name.toUtf8())
                << name.toStdString();
        EXPECT_EQ(filesIn(dir).size(), c.files.size()); // no temporary file left

        prompt.clear();
        EXPECT_TRUE(c.run(card, dir).done());
        for (const QString& name : c.files)
            EXPECT_EQ(TestSupport::ReadFile(dir + QLatin1Char('/') + name),
                      TestSupport::ReadFile(fresh + QLatin1Char('/') + name))
                << name.toStdString();
        EXPECT_EQ(filesIn(dir).size(), c.files.size());
    }
}
