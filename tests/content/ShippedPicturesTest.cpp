// The pictures the program ships: clip-art, backgrounds and greetings
// decode as the program loads them, in the folders the insert commands and
// the greeting dialog open, with transparency where a picture sits on a card.
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QStringList PicturesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(ProgramFile(folder), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

bool CornersClear(const QImage& picture)
{
    const int r = picture.width() - 1, b = picture.height() - 1;
    return qAlpha(picture.pixel(0, 0)) == 0 && qAlpha(picture.pixel(r, 0)) == 0 &&
           qAlpha(picture.pixel(0, b)) == 0 && qAlpha(picture.pixel(r, b)) == 0;
}

// Pixels at least as opaque as `alpha`.
int PixelsAtLeast(const QImage& picture, int alpha)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(line[x]) >= alpha;
    }
    return count;
}

} // namespace

TEST(ShippedPictures, ClipArtIsSortedIntoThemesAndSitsOnATransparentGround)
{
    const QStringList files = PicturesUnder(QStringLiteral("/Graphics"));
    ASSERT_GE(files.size(), 150);
    const QStringList themes =
        QDir(ProgramFile(QStringLiteral("/Graphics"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(themes.size(), 8);
    EXPECT_TRUE(QDir(ProgramFile(QStringLiteral("/Graphics"))).entryList(QDir::Files).isEmpty())
        << "every piece belongs in a theme folder";

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage picture = LoadPictureFile(file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.hasAlphaChannel());
        const int longSide = std::max(picture.width(), picture.height());
        EXPECT_GE(longSide, 300);
        EXPECT_LE(longSide, 600);
        EXPECT_TRUE(CornersClear(picture));
        // A piece that is all but see-through is a rendering fault, not art
        // (glossy balloons and glass are translucent on purpose).
        EXPECT_GT(PixelsAtLeast(picture, 96), picture.width() * picture.height() / 20);
    }
}

TEST(ShippedPictures, BackgroundsAreOpaqueInBothOrientations)
{
    // Upright pictures for upright cards, and the same designs sideways in
    // Landscape/ for the sideways folds, so none is stretched out of shape.
    const QDir folder(ProgramFile(QStringLiteral("/Backgrounds")));
    const QStringList upright = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_GE(upright.size(), 20);
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Landscape")))
                  .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
              upright);
    for (const QString& name : upright) {
        for (const bool sideways : {false, true}) {
            const QString path = folder.filePath(sideways ? QStringLiteral("Landscape/") + name : name);
            SCOPED_TRACE(path.toStdString());
            const QImage picture = LoadPictureFile(path);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.width() < picture.height(), !sideways);
            EXPECT_GE(std::min(picture.width(), picture.height()), 400);
            // A background covers the whole section: no pixel may let the
            // card colour through.
            EXPECT_EQ(PixelsAtLeast(picture, 255), picture.width() * picture.height());
        }
    }
}

TEST(ShippedPictures, GreetingsAreLetteringOnATransparentGround)
{
    // The greeting dialog lists the files directly in the folder.
    const QDir folder(ProgramFile(QStringLiteral("/Greetings")));
    const QStringList names = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_GE(names.size(), 30);
    EXPECT_TRUE(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture = LoadPictureFile(folder.filePath(name));
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(CornersClear(picture));
        // Inserted at one pixel per card unit, a greeting then shrinks to fit
        // the section: wide enough to print crisply, never absurdly large.
        EXPECT_GE(picture.width(), 500);
        EXPECT_LE(std::max(picture.width(), picture.height()), 800);
        EXPECT_GT(PixelsAtLeast(picture, 255), picture.width() * picture.height() / 20);
        EXPECT_LT(PixelsAtLeast(picture, 1), picture.width() * picture.height());
    }
}
