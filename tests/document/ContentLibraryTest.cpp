// The template library and the greetings and verses a card can take.
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardContent.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

QStringList names(const QList<TemplateLibrary::Entry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.name;
    return out;
}

} // namespace

TEST(TemplateLibrary, ListsEachTemplateByItsOwnFileName)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("templates-list"));
    for (const char* f : {"Spring.mrtt", "Spring.jpg", "notes.txt", "Old.MRTT", "Party.final.mrtt", ".mrtt",
                          "mrtt", "Tmp.mrtt.bak"})
        touch(folder + QLatin1Char('/') + QLatin1String(f));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Folder.mrtt")));

    const QList<TemplateLibrary::Entry> entries = TemplateLibrary::List(folder, QString());
    EXPECT_EQ(names(entries),
              (QStringList{QStringLiteral("Old"), QStringLiteral("Party.final"), QStringLiteral("Spring")}));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].filePath, folder + QStringLiteral("/Old.MRTT"));
    EXPECT_EQ(entries[0].previewPath, folder + QStringLiteral("/Old.jpg"));
    EXPECT_EQ(entries[1].filePath, folder + QStringLiteral("/Party.final.mrtt"));
    EXPECT_EQ(entries[1].previewPath, folder + QStringLiteral("/Party.final.jpg"));
    EXPECT_TRUE(TemplateLibrary::List(folder + QStringLiteral("/none"), QString()).isEmpty());
}

TEST(TemplateLibrary, UserTemplatesComeFirstAndHideShippedOnesOfTheSameName)
{
    const QString user = TestSupport::FreshFolder(QStringLiteral("templates-user"));
    const QString shipped = TestSupport::FreshFolder(QStringLiteral("templates-shipped"));
    touch(shipped + QStringLiteral("/Birthday.mrtt"));
    touch(shipped + QStringLiteral("/Anniversary.mrtt"));
    touch(user + QStringLiteral("/birthday.mrtt"));
    touch(user + QStringLiteral("/Zoo.mrtt"));

    const QList<TemplateLibrary::Entry> entries = TemplateLibrary::List(user, shipped);
    EXPECT_EQ(names(entries), (QStringList{QStringLiteral("Anniversary"), QStringLiteral("birthday"),
                                           QStringLiteral("Zoo")}));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].shipped);
    EXPECT_FALSE(entries[1].shipped);
    EXPECT_EQ(entries[1].filePath, user + QStringLiteral("/birthday.mrtt"));
    EXPECT_FALSE(entries[2].shipped);
}

TEST(TemplateLibrary, FoldersAndSaveNames)
{
    EXPECT_EQ(TemplateLibrary::UserFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/Templates"));
    EXPECT_NE(TemplateLibrary::UserFolder(), TemplateLibrary::ShippedFolder());
    const std::pair<const char*, const char*> cases[] = {
        {"/t/Wedding", "/t/Wedding.mrtt"},
        {"/t/Mom.final", "/t/Mom.final.mrtt"},
        {"/t/Old.MRTT", "/t/Old.MRTT"},
        {"/t/card.mrtc", "/t/card.mrtc.mrtt"},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(TemplateLibrary::CompletePath(QString::fromUtf8(typed)), QString::fromUtf8(saved));
}

TEST(Greetings, PictureFilesOnly)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("greetings-list"));
    for (const char* f :
         {"Thanks.jpg", "Birthday.PNG", "notes.txt", "clip.wmf", "photo.jpeg.txt", "scan.TIF"})
        touch(folder + QLatin1Char('/') + QLatin1String(f));
    EXPECT_EQ(CardContent::GreetingNames(folder),
              (QStringList{QStringLiteral("Birthday.PNG"), QStringLiteral("clip.wmf"),
                           QStringLiteral("scan.TIF"), QStringLiteral("Thanks.jpg")}));
}

TEST(Greetings, CentredOnTheSectionOnTopAndSelected)
{
    struct Case
    {
        QSize picture;
        int fold;
        int sheetWidth, sheetHeight;
    } cases[] = {
        {{1000, 800}, FoldQuarterSide, 850, 1100}, // shrunk into the inner border
        {{60, 30}, FoldQuarterSide, 850, 1100},    // small: kept as it is
        {{300, 900}, FoldHalfTop, 850, 1100},      // tall, on a wide section
    };
    for (const Case& c : cases) {
        CQuindleDoc doc;
        CardLayout::ApplyCardLayout(doc, c.fold, c.sheetWidth, c.sheetHeight);
        doc.m_currentSection = 3;
        doc.AddElement(std::make_shared<CText>(QPoint(60, 60), QPoint(90, 90)));
        doc.Select(doc.Elements().first());
        QImage picture(c.picture, QImage::Format_ARGB32);
        picture.fill(Qt::red);

        const ElementPtr added = CardContent::InsertGreeting(doc, picture);
        ASSERT_TRUE(added);
        const CardRect r = added->GetRect();
        EXPECT_LE(r.Width(), doc.InnerBorderRect().Width());
        EXPECT_LE(r.Height(), doc.InnerBorderRect().Height());
        EXPECT_EQ(r.left, (doc.SectionWidth() - r.Width()) / 2 + 50);
        EXPECT_EQ(r.top, (doc.SectionHeight() - r.Height()) / 2 + 50);
        EXPECT_EQ(added->m_section, 3);
        EXPECT_EQ(doc.Elements().last(), added);
        EXPECT_EQ(doc.Selection(), QList<ElementPtr>{added});
        EXPECT_EQ(doc.TrackerElements(), QList<ElementPtr>{added});
        EXPECT_EQ(doc.UndoDepth(), 1);
        EXPECT_EQ(doc.UndoSnapshot(0).size(), 1);
        EXPECT_TRUE(doc.IsModified());
    }
    CQuindleDoc doc;
    EXPECT_FALSE(CardContent::InsertGreeting(doc, QImage()));
    EXPECT_TRUE(doc.Elements().isEmpty());
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST(Verses, SplitAtTheFirstBar)
{
    const struct
    {
        const char* line;
        const char* front;
        const char* inside;
    } cases[] = {
        {"Happy Birthday!|Have a wonderful year", "Happy Birthday!", "Have a wonderful year"},
        {"Get well soon", "", ""},
        {"One|two|three", "One", "two|three"},
        {"|Inside only", "", "Inside only"},
        {"Front only|", "Front only", ""},
    };
    for (const auto& c : cases) {
        const CardContent::Verse v = CardContent::SplitVerse(QString::fromUtf8(c.line));
        EXPECT_EQ(v.front, QString::fromUtf8(c.front)) << c.line;
        EXPECT_EQ(v.inside, QString::fromUtf8(c.inside)) << c.line;
    }
}

TEST(Verses, FrontAndInsideTwoOrThePostcardsBack)
{
    for (const int fold : {int(FoldQuarterSide), int(FoldPostcard)}) {
        CQuindleDoc doc;
        CardLayout::ApplyCardLayout(doc, fold, 850, 1100);
        auto old = std::make_shared<CText>(QPoint(60, 60), QPoint(90, 90));
        doc.AddElement(old);
        doc.Select(old);
        doc.Track(old);
        CardContent::InsertVerse(
            doc, CardContent::SplitVerse(QStringLiteral("Happy Birthday!|Have a wonderful year")));

        ASSERT_EQ(doc.Elements().size(), 3);
        const ElementPtr front = doc.Elements()[1];
        const ElementPtr inside = doc.Elements()[2];
        EXPECT_EQ(front->m_text, QStringLiteral("Happy Birthday!"));
        EXPECT_EQ(front->m_section, 1);
        EXPECT_EQ(inside->m_text, QStringLiteral("Have a wonderful year"));
        EXPECT_EQ(inside->m_section, fold == FoldPostcard ? 2 : 3);
        for (const ElementPtr& e : {front, inside}) {
            EXPECT_STREQ(e->ClassName(), "CText");
            EXPECT_EQ(e->GetRect(), CardRect(120, 200, 400, 400));
            EXPECT_EQ(e->m_textColor, 0xFF0000FFu);
            EXPECT_EQ(e->m_font.faceName, QStringLiteral("Arial"));
            EXPECT_EQ(e->m_font.height, 14);
            EXPECT_EQ(e->m_font.weight, LogFont::kBold);
        }
        EXPECT_TRUE(doc.Selection().isEmpty());
        EXPECT_TRUE(doc.TrackerElements().isEmpty());
        EXPECT_EQ(doc.UndoDepth(), 2); // one step per text
        EXPECT_TRUE(doc.IsModified());
    }

    CQuindleDoc doc; // a line without a bar still gives both texts
    CardContent::InsertVerse(doc, CardContent::SplitVerse(QStringLiteral("Get well soon")));
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_TRUE(doc.Elements()[0]->m_text.isEmpty());
    EXPECT_TRUE(doc.Elements()[1]->m_text.isEmpty());
}
