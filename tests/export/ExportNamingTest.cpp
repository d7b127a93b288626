/*
 * Checks how a chosen or typed file name and a file type become an export choice: the final name,
 * its type, and whether the output is a picture, a PDF or a PDF of drawings. A known extension in
 * the name outranks the dialog entry or command, which only fills in when there is none. The last
 * test covers the path the browse dialog opens with.
 */
#include "export/ExportNaming.h"

#include "../common/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(ExportNaming, BrowseKeepsKnownExtensionsAndAppendsTheEntrysOtherwise)
{
    struct Case
    {
        const char* chosen;
        int filter;
        const char* file;
        const char* type;
        bool picture;
    };
    // Entries count from 1, and their order differs from the one EmailNaming uses, where entry 1
    // gives png. The type is lower-cased while the file name keeps its spelling, and a dot in a
    // folder name such as my.cards is not taken for an extension.
    const Case cases[] = {
        {"/c/card.png", 3, "/c/card.png", "png", true},
        {"/c/card.xyz", 3, "/c/card.xyz.jpg", "jpg", true},
        {"/c/card", 5, "/c/card.png", "png", true},
        {"/c/card.JPEG", 3, "/c/card.JPEG", "jpeg", true},
        {"/c/card.pdf", 1, "/c/card.pdf", "pdf", false},
        {"/c/card", 1, "/c/card.pdf", "pdf", false},
        // The name decides: a picture name chosen under the PDF entry is a picture.
        {"/c/card.tif", 1, "/c/card.tif", "tif", true},
        {"/c/my.cards/card", 2, "/c/my.cards/card.bmp", "bmp", true},
    };
    for (const Case& c : cases) {
        const ExportChoice choice = ExportNaming::AfterBrowse(QString::fromUtf8(c.chosen), c.filter);
        EXPECT_EQ(choice.fileName, QString::fromUtf8(c.file)) << c.chosen;
        EXPECT_EQ(choice.outputType, QString::fromUtf8(c.type)) << c.chosen;
        EXPECT_EQ(choice.pictureOutput, c.picture) << c.chosen;
    }
}

TEST(ExportNaming, TypedNamesFollowTheCommandWithoutAKnownExtension)
{
    EXPECT_EQ(ExportNaming::FromTypedName(QStringLiteral("  /c/card  "), QStringLiteral("pdf")).fileName,
              QStringLiteral("/c/card.pdf"));
    EXPECT_TRUE(ExportNaming::FromTypedName(QStringLiteral("/c/card"), QStringLiteral("jpg")).pictureOutput);
    // The typed .pdf overrides the jpg command, so no picture is written.
    EXPECT_FALSE(
        ExportNaming::FromTypedName(QStringLiteral("/c/card.pdf"), QStringLiteral("jpg")).pictureOutput);
}

TEST(ExportNaming, Filters)
{
    EXPECT_EQ(ExportNaming::BrowseFilters().size(), 7);
    // Entries 1 and 7 both stand for pdf; looking up the type finds the first, so the vector entry
    // is never the preselected one for it.
    EXPECT_EQ(ExportNaming::PreselectedFilter(QStringLiteral("pdf")), 1);
    EXPECT_EQ(ExportNaming::PreselectedFilter(QStringLiteral("jpg")), 3);
    EXPECT_EQ(ExportNaming::FilterExtension(6), QStringLiteral("tif"));
    EXPECT_EQ(ExportNaming::FilterExtension(7), QStringLiteral("pdf"));
}

TEST(ExportNaming, TheVectorEntryWritesAPdfOfDrawings)
{
    const ExportChoice vector = ExportNaming::AfterBrowse(QStringLiteral("/c/card"), 7);
    EXPECT_EQ(vector.fileName, QStringLiteral("/c/card.pdf"));
    EXPECT_FALSE(vector.pictureOutput);
    EXPECT_TRUE(vector.vector);
    // A picture's name chosen under that entry stays a picture.
    const ExportChoice picture = ExportNaming::AfterBrowse(QStringLiteral("/c/card.png"), 7);
    EXPECT_TRUE(picture.pictureOutput);
    EXPECT_FALSE(picture.vector);
    // Entry 1 yields the same file name as entry 7, so only this flag separates the two kinds of
    // PDF.
    EXPECT_FALSE(ExportNaming::AfterBrowse(QStringLiteral("/c/card"), 1).vector);
}

TEST(ExportNaming, BrowseStartsInAFolderThatIsThereWithTheCardsTitle)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("browse-start"));
    const QString home = QDir::homePath();
    struct Case
    {
        QString last;
        QString title;
        QString start;
    };
    // The last path is used if it is an existing folder, otherwise its parent if that exists,
    // otherwise the home folder. The search goes up one step only: /no-such-folder-here/Documents
    // leads home although the root exists. The title loses its card extension, and without a title
    // the path ends in a slash.
    const Case cases[] = {
        {folder, QStringLiteral("Party.mrtc"), folder + QStringLiteral("/Party")},
        {folder + QStringLiteral("/old.pdf"), QStringLiteral("Mirthdoc1"),
         folder + QStringLiteral("/Mirthdoc1")},
        // A documents folder that was never made is not proposed as a file name.
        {folder + QStringLiteral("/Documents"), QStringLiteral("Mirthdoc1"),
         folder + QStringLiteral("/Mirthdoc1")},
        {QStringLiteral("/no-such-folder-here/Documents"), QStringLiteral("Birthday.mrtt"),
         home + QStringLiteral("/Birthday")},
        {QString(), QStringLiteral("Mirthdoc2"), home + QStringLiteral("/Mirthdoc2")},
        {folder, QString(), folder + QStringLiteral("/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportNaming::BrowseStart(c.last, c.title), c.start) << c.last.toStdString();
}
