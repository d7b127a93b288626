// A file that cannot be written whole (a full disk) is never put in place
// of the earlier one, and the failure says why. The disk is made "full" by
// the process's file size limit: writes beyond it come up short, then fail.
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CText.h"
#include "export/CardExport.h"
#include "export/PictureWriter.h"
#include "platform/AtomicFile.h"
#include "platform/RecordingPrompt.h"
#include "platform/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AtomicFile, AFileThatDoesNotFitLeavesTheEarlierOneAsItWas)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("atomic-file"));
    CQuindleDoc card;
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 300));
    text->m_text = QString(30000, QLatin1Char('x')); // some 30 kB, more than a write buffer
    card.m_elements.append(text);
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
        const bool done = CardExport::ExportSheets(card, path, 1.0f, true, false) == CardExport::Outcome::Written;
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
         [&](const QString& path, QString* why) { return CardFile::Write(path, card, why); }},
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
        EXPECT_EQ(contentOf(path), earlier) << c.what;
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
        ScratchFile file(dir + QStringLiteral("/page.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(3000, 'y');
        const TestSupport::FileSizeLimit limit(1024);
        EXPECT_NE(file.write(bytes), bytes.size());
        EXPECT_TRUE(file.failed());
        EXPECT_EQ(file.failure(), QStringLiteral("File too large"));
    }

    RecordingPrompt prompt;
    CQuindleDoc card;
    card.m_elements.append(std::make_shared<CText>(QPoint(60, 60), QPoint(300, 300)));
    const QString pdf = dir + QStringLiteral("/card.pdf");
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4 the card printed last week");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    CardExport::Outcome outcome;
    {
        // The page picture of 850 x 1100 pixels is 2.8 MB.
        const TestSupport::FileSizeLimit limit(1024 * 1024);
        outcome = CardExport::ExportSheets(card, pdf, 1.0f, false, false);
    }
    EXPECT_EQ(outcome, CardExport::Outcome::Failed);
    EXPECT_EQ(contentOf(pdf), earlier);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].endsWith(QStringLiteral("\nFile too large"))) << prompt.texts()[0].toStdString();
}
