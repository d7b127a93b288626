/*
 * Checks how a path, a picture and an optional index become a file on disk. The naming cases call
 * IndexedPath alone; the other tests write into a folder of their own, then look at the first
 * bytes, the folder or the returned FileOutcome. Where a RecordingPrompt is present it shows that
 * Write itself stays silent: a failure text appears only once the outcome has gone through
 * Messages and Prompt::tell.
 */
#include "export/PictureWriter.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The top left quarter has a second colour, 32 x 24 pixels at the default size. With a height of 1
// the halved height is 0, so the picture stays in one colour.
QImage sheet(int w = 64, int h = 48)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, qRgb(10, 120, 250));
    return image;
}

// Returns fewer bytes when the file is shorter, and none when it cannot be opened, so a missing
// file fails a comparison with a signature.
QByteArray head(const QString& file, int bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(bytes);
}

// ASSERT_TRUE returns from the function it stands in, which is why this one is void; a failure
// ends the helper but not the test that called it. The file is closed when f goes out of scope.
void writeText(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PictureWriter, NamesTheFileFromPathAndIndex)
{
    // An index of -1 means no number at all, while 0 is a number like any other. The number goes
    // before the last point of the file name: card.tar.gz with 1 splits into card.tar and gz and
    // becomes card.tar1.gz.
    struct Case
    {
        const char* path;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {"/cards/card.png", 1, "/cards/card1.png"},
        {"/cards/card.png", 2, "/cards/card2.png"},
        {"/cards/card.png", -1, "/cards/card.png"},
        {"/cards/card.png", 0, "/cards/card0.png"},
        {"/cards/card", 1, "/cards/card1."}, // no extension: ends in a point
        {"/cards/card", -1, "/cards/card."},
        {"/my.cards/card", 3, "/my.cards/card3."}, // a point in a folder is no extension
        {"C:\\my.cards\\card", 1, "C:\\my.cards\\card1."},
        {"/cards/card.tar.gz", 1, "/cards/card.tar1.gz"},
        {"/tmp/imgtmp~pdf.bmp", 2, "/tmp/imgtmp~pdf2.bmp"},
    };
    // Only strings are worked on, so the folders need not exist and paths with backslashes can be
    // checked on any system.
    for (const Case& c : cases)
        EXPECT_EQ(PictureWriter::IndexedPath(QString::fromUtf8(c.path), c.index), QString::fromUtf8(c.name))
            << c.path;
}

TEST(PictureWriter, ExtensionChoosesTheEncoderWhateverTheFileHeld)
{
    struct Case
    {
        const char* extension;
        QByteArray magic;
    };
    // The lengths are given where a signature holds a zero byte, as in TIFF, because the text
    // would otherwise end there. Extensions without an encoder of their own, here pdf and xyz, are
    // expected to give a bitmap.
    const Case cases[] = {
        {"jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {"JPG", QByteArray("\xFF\xD8\xFF", 3)},
        {"jpeg", QByteArray("\xFF\xD8\xFF", 3)}, // never a bitmap behind a JPEG name
        {"gif", QByteArray("GIF8")},
        {"tif", QByteArray("II*\0", 4)},
        {"tiff", QByteArray("II*\0", 4)},
        {"png", QByteArray("\x89PNG", 4)},
        {"bmp", QByteArray("BM")},
        {"pdf", QByteArray("BM")},
        {"xyz", QByteArray("BM")},
    };
    const QString dir = TestSupport::FreshFolder(QStringLiteral("picture-writer-formats"));
    RecordingPrompt prompt;
    for (const Case& c : cases) {
        // No index is passed to Write, so the file keeps exactly this name and can be read back
        // from it.
        const QString path = dir + QStringLiteral("/card.") + QString::fromLatin1(c.extension);
        ASSERT_TRUE(PictureWriter::Write(path, sheet()).done()) << c.extension;
        const QByteArray bytes = head(path, c.magic.size());
        // TIFF may be written in either byte order.
        if (c.magic.startsWith("II*"))
            EXPECT_TRUE(bytes == c.magic || bytes == QByteArray("MM\0*", 4)) << c.extension;
        else
            EXPECT_EQ(bytes, c.magic) << c.extension;
        // Qt can tell the format from the content, so the bitmaps named pdf and xyz load too. Only
        // the size is compared, since JPEG does not keep pixel values exactly.
        const QImage back(path);
        ASSERT_FALSE(back.isNull()) << c.extension;
        EXPECT_EQ(back.size(), sheet().size());
    }
    // Stands after the loop and so covers the writes of all the extensions.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(PictureWriter, ReplacesAnExistingFileAndNamesTheFileWritten)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("picture-writer-overwrite"));
    const QString name = dir + QStringLiteral("/card2.png");
    // These bytes are no PNG signature, so finding one at the end shows that the content was
    // replaced.
    writeText(name, "earlier file");

    // The writer asks nothing: whether a file is replaced is the window's
    // question, asked before it calls (ExportQuestions).
    RecordingPrompt prompt;
    const FileOutcome written = PictureWriter::Write(dir + QStringLiteral("/card.png"), sheet(), 2);
    EXPECT_TRUE(written.done());
    // The outcome lists the name with the index, not the card.png that was passed in; a caller has
    // to use this list to find the file.
    EXPECT_EQ(written.written, QStringList{name});
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(head(name, 4), QByteArray("\x89PNG", 4));
}

TEST(PictureWriter, TheIndexGoesBeforeTheExtension)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("picture-writer-new"));
    EXPECT_TRUE(PictureWriter::Write(dir + QStringLiteral("/card.jpg"), sheet(), 1).done());
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/card1.jpg")));
    // The name without the number must stay free: the index changes the target and does not add a
    // second file.
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/card.jpg")));
}

TEST(PictureWriter, AFailedSaveIsReportedAsAFailure)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("picture-writer-failure"));
    // A folder that cannot exist: its parent is a file.
    writeText(dir + QStringLiteral("/not-a-folder"), "x");
    // The parent in this path is a regular file, so the system refuses to open the target and
    // gives the reason checked below.
    const FileOutcome failed = PictureWriter::Write(dir + QStringLiteral("/not-a-folder/card.png"), sheet());
    EXPECT_EQ(failed.reason, FileOutcome::Reason::CannotWrite);
    EXPECT_EQ(failed.why, QStringLiteral("Not a directory"));
    // With the system's reason on a line of its own.
    RecordingPrompt prompt;
    Prompt::tell(PictureWriter::Messages(failed));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Failed to save.\nNot a directory")});
}

TEST(PictureWriter, AFailedSaveLeavesTheEarlierFileWhole)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("picture-writer-keep"));
    const QString name = dir + QStringLiteral("/card.gif");
    ASSERT_TRUE(PictureWriter::Write(name, sheet()).done());
    // Reads up to 1048576 bytes, far more than a 64 x 48 GIF takes, so this is the whole file and
    // not just its signature.
    const QByteArray before = head(name, 1 << 20);

    // Too wide for a GIF: the encoder gives up after the file was opened.
    RecordingPrompt prompt;
    // GIF stores each side in 16 bits, so 70000 does not fit; the height of 1 keeps the picture
    // small in memory.
    const FileOutcome failed = PictureWriter::Write(name, sheet(70000, 1));
    EXPECT_TRUE(failed.failed());
    Prompt::tell(PictureWriter::Messages(failed));
    EXPECT_EQ(
        prompt.texts(),
        QStringList{QStringLiteral(
            "Failed to save.\nA GIF picture is at most 65535 pixels on a side; this one is 70000 x 1.")});
    EXPECT_EQ(head(name, 1 << 20), before);
    // Hidden files are listed as well, so a partly written temporary file left behind under a
    // dotted name would be noticed.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("card.gif")});
}
