// The template library and the greetings and verses a card can take.
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardContent.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "document/TextPlacement.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "elements/TextBlock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE returns from the function it stands in, so this helper must be void, and a failure
// here doesn't stop the calling test.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Keeps the list's order, so comparing the names checks the sorting too.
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
    // Only a real name followed by .mrtt in any case counts: ".mrtt" has no name, "mrtt" has no
    // dot, and "Tmp.mrtt.bak" ends in something else.
    for (const char* f : {"Spring.mrtt", "Spring.jpg", "notes.txt", "Old.MRTT", "Party.final.mrtt", ".mrtt",
                          "mrtt", "Tmp.mrtt.bak"})
        touch(folder + QLatin1Char('/') + QLatin1String(f));
    // A folder with a fitting name must not be listed as a template.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Folder.mrtt")));

    const QList<TemplateLibrary::Entry> entries = TemplateLibrary::List(folder, QString());
    // Only the last extension is cut off, so "Party.final" keeps its inner dot.
    EXPECT_EQ(names(entries),
              (QStringList{QStringLiteral("Old"), QStringLiteral("Party.final"), QStringLiteral("Spring")}));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].filePath, folder + QStringLiteral("/Old.MRTT"));
    // No Old.jpg was created: the preview's path is formed from the template's name whether or not
    // the picture exists, so whoever shows it must cope with a missing file.
    EXPECT_EQ(entries[0].previewPath, folder + QStringLiteral("/Old.jpg"));
    EXPECT_EQ(entries[1].filePath, folder + QStringLiteral("/Party.final.mrtt"));
    EXPECT_EQ(entries[1].previewPath, folder + QStringLiteral("/Party.final.jpg"));
    // A folder that doesn't exist gives an empty list rather than an error.
    EXPECT_TRUE(TemplateLibrary::List(folder + QStringLiteral("/none"), QString()).isEmpty());
}

TEST(TemplateLibrary, UserTemplatesComeFirstAndHideShippedOnesOfTheSameName)
{
    const QString user = TestSupport::FreshFolder(QStringLiteral("templates-user"));
    const QString shipped = TestSupport::FreshFolder(QStringLiteral("templates-shipped"));
    touch(shipped + QStringLiteral("/Birthday.mrtt"));
    touch(shipped + QStringLiteral("/Anniversary.mrtt"));
    // Differs from the shipped "Birthday" in case only, and still has to hide it.
    touch(user + QStringLiteral("/birthday.mrtt"));
    touch(user + QStringLiteral("/Zoo.mrtt"));

    const QList<TemplateLibrary::Entry> entries = TemplateLibrary::List(user, shipped);
    // The user's file wins over a shipped one of the same name, but the merged list is in name
    // order: the shipped Anniversary stands before the user's own templates.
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
    // The extension is added unless the path already ends in it, in any case. Another ending is
    // taken as part of the name, so "card.mrtc" becomes "card.mrtc.mrtt" and "Mom.final" keeps its
    // dot.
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
    // The last extension decides, in any case, so "photo.jpeg.txt" is out. The order ignores case
    // as well: "clip.wmf" stands between "Birthday.PNG" and "scan.TIF", where a plain comparison
    // would put the small letters last.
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
        // The layout comes first, since it sets the section size and the inner border that the
        // greeting is fitted to.
        CardLayout::ApplyCardLayout(doc, c.fold, c.sheetWidth, c.sheetHeight);
        // Not the first section, so a greeting that ignored the current section would be noticed.
        doc.m_currentSection = 3;
        doc.AddElement(std::make_shared<CText>(QPoint(60, 60), QPoint(90, 90)));
        // Something is selected beforehand, so the checks below show that the greeting replaces
        // the selection rather than joining it.
        doc.Select(doc.Elements().first());
        QImage picture(c.picture, QImage::Format_ARGB32);
        picture.fill(Qt::red);

        const ElementPtr added = CardContent::InsertGreeting(doc, picture);
        ASSERT_TRUE(added);
        const CardRect r = added->GetRect();
        EXPECT_LE(r.Width(), doc.InnerBorderRect().Width());
        EXPECT_LE(r.Height(), doc.InnerBorderRect().Height());
        // The page starts at 50, 50 in card coordinates, hence the added 50. On a section 550
        // high, the picture 30 high gets its top at (550 - 30) / 2 + 50 = 310.
        EXPECT_EQ(r.left, (doc.SectionWidth() - r.Width()) / 2 + 50);
        EXPECT_EQ(r.top, (doc.SectionHeight() - r.Height()) / 2 + 50);
        EXPECT_EQ(added->m_section, 3);
        EXPECT_EQ(doc.Elements().last(), added);
        EXPECT_EQ(doc.Selection(), QList<ElementPtr>{added});
        EXPECT_EQ(doc.TrackerElements(), QList<ElementPtr>{added});
        EXPECT_EQ(doc.UndoDepth(), 1);
        // The undo step holds the list from before the insertion: the text alone, without the
        // greeting.
        EXPECT_EQ(doc.UndoSnapshot(0).size(), 1);
        EXPECT_TRUE(doc.IsModified());
    }
    CQuindleDoc doc;
    // A null picture gives no element and leaves the card as it was, without an undo step, so
    // callers have to check the result.
    EXPECT_FALSE(CardContent::InsertGreeting(doc, QImage()));
    EXPECT_TRUE(doc.Elements().isEmpty());
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST(Verses, SplitAtTheFirstBar)
{
    // Only the first bar splits; later ones stay in the inside text. A line without a bar gives
    // two empty halves, not its text on the front.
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

namespace {

// Whether the text shows whole in its box, every letter inside it.
bool fitsWhole(const CElement& e)
{
    const CardRect r = e.GetRect();
    // Lays the text out anew in the element's own box, with its font and alignment, so the check
    // rests on the layout and not on the box's size alone.
    const TextBlock block(e.m_text, e.m_font, QSizeF(r.Width(), r.Height()), {e.m_textAlignH, e.m_textAlignV, false});
    // Wrapping swaps a blank for a line end, so the lines are joined with blanks and both sides
    // have their white space evened out. A line cut off at the bottom makes them differ; InkInside
    // covers letters that stick out of the box although their line is shown.
    return block.VisibleLines().join(u' ').simplified() == e.m_text.simplified() && block.InkInside(0);
}

// Shared edges count as inside, so a box that fills the border exactly passes.
bool within(const CardRect& a, const CardRect& b)
{
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

// Boxes that only touch don't overlap: one ending at 170 and one starting at 170 are apart,
// because the comparisons are strict.
bool overlaps(const CardRect& a, const CardRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST(Verses, FrontAndInsideTwoOrThePostcardsBack)
{
    // The two folds differ in where the second text goes: section 3 on the folded card, section 2
    // on the postcard.
    for (const int fold : {int(FoldQuarterSide), int(FoldPostcard)}) {
        CQuindleDoc doc;
        CardLayout::ApplyCardLayout(doc, fold, 850, 1100);
        auto old = std::make_shared<CText>(QPoint(60, 60), QPoint(90, 90));
        old->m_section = 4; // on no section the verse uses
        doc.AddElement(old);
        // Selected and tracked beforehand, so that the empty selection and tracker below are the
        // verse's doing. A greeting, by contrast, ends up selected.
        doc.Select(old);
        doc.Track(old);
        CardContent::InsertVerse(
            doc, CardContent::SplitVerse(QStringLiteral("Happy Birthday!|Have a wonderful year")));

        ASSERT_EQ(doc.Elements().size(), 3);
        // The old text keeps index 0; new elements go to the end of the list, the front text
        // before the inside one.
        const ElementPtr front = doc.Elements()[1];
        const ElementPtr inside = doc.Elements()[2];
        EXPECT_EQ(front->m_text, QStringLiteral("Happy Birthday!"));
        EXPECT_EQ(front->m_section, 1);
        EXPECT_EQ(inside->m_text, QStringLiteral("Have a wonderful year"));
        EXPECT_EQ(inside->m_section, fold == FoldPostcard ? 2 : 3);
        for (const ElementPtr& e : {front, inside}) {
            EXPECT_STREQ(e->ClassName(), "CText");
            // With no text on its section to follow, the verse gets its own look: this colour and
            // Arial bold at 14.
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
    // Both halves are empty here, yet two elements are made, and each still gets a box inside the
    // border.
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_TRUE(doc.Elements()[0]->m_text.isEmpty());
    EXPECT_TRUE(doc.Elements()[1]->m_text.isEmpty());
    for (const ElementPtr& e : doc.Elements())
        EXPECT_TRUE(within(e->GetRect(), TextPlacement::InsideBorder(doc)));
}

TEST(Verses, TakeTheLookOfTheLargestTextOnTheirSection)
{
    CQuindleDoc doc; // a quarter-fold letter card, 425 x 550 sections
    // Both texts stay on the default section, the front. At 36 against 10 the headline is the
    // larger one, and the small text's other colour would show a wrong choice.
    auto headline = std::make_shared<CText>(QPoint(100, 100), QPoint(450, 200));
    headline->m_font.faceName = QStringLiteral("DejaVu Serif");
    headline->m_font.height = 36;
    headline->m_font.italic = 1;
    headline->m_font.underline = 1;
    headline->m_textColor = 0xFF802020;
    headline->m_textAlignH = 2;
    headline->m_textAlignV = 1;
    auto small = std::make_shared<CText>(QPoint(100, 450), QPoint(450, 500));
    small->m_font.height = 10;
    small->m_textColor = 0xFF00FF00;
    for (const auto& t : {headline, small})
        doc.AddElement(t);
    CardContent::InsertVerse(doc, CardContent::SplitVerse(QStringLiteral("Happy Birthday!|Have a wonderful year")));

    // The headline and the small text hold indexes 0 and 1, so the verse's front is at 2 and its
    // inside at 3.
    const ElementPtr front = doc.Elements()[2];
    EXPECT_EQ(front->m_font.faceName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(front->m_font.italic, 1);
    // Face, slant, colour and alignment come from the headline, but not its underline or its
    // height: the verse stays at 14 rather than 36.
    EXPECT_EQ(front->m_font.underline, 0);
    EXPECT_EQ(front->m_font.height, 14);
    EXPECT_EQ(front->m_textColor, 0xFF802020u);
    EXPECT_EQ(front->m_textAlignH, 2);
    EXPECT_EQ(front->m_textAlignV, 1);
    // Inside 2 has no text: the verse looks as it always did.
    const ElementPtr inside = doc.Elements()[3];
    EXPECT_EQ(inside->m_font.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(inside->m_textColor, 0xFF0000FFu);
    EXPECT_EQ(inside->m_textAlignH, 0);
    for (const ElementPtr& e : {front, inside})
        EXPECT_TRUE(fitsWhole(*e)) << e->m_text.toStdString();
}

// A script headline suits a short line, not a verse: the verse takes its
// colour and alignment but the card's text face, or the plain one.
TEST(Verses, NeverTakeAScriptFaceForTheirParagraph)
{
    // The test rests on how these two faces are sorted. Should that change, it stops here instead
    // of passing for the wrong reason.
    ASSERT_TRUE(TextBlock::IsScriptFace(QStringLiteral("Dancing Script")));
    ASSERT_FALSE(TextBlock::IsScriptFace(QStringLiteral("DejaVu Serif")));
    CQuindleDoc doc;
    auto headline = std::make_shared<CText>(QPoint(100, 100), QPoint(450, 200));
    headline->m_font.faceName = QStringLiteral("Dancing Script");
    headline->m_font.height = 40;
    headline->m_textColor = 0xFF802020;
    headline->m_textAlignH = 1;
    auto message = std::make_shared<CText>(QPoint(100, 300), QPoint(450, 340));
    // On the inside, not on the front: the face for the front's verse has to be found on another
    // section, while colour and alignment still come from the front's headline.
    message->m_section = 3;
    message->m_font.faceName = QStringLiteral("DejaVu Serif");
    message->m_font.height = 12;
    for (const auto& t : {headline, message})
        doc.AddElement(t);
    CardContent::InsertVerse(doc, CardContent::SplitVerse(QStringLiteral("Happy Birthday!|Have a wonderful year")));
    const ElementPtr front = doc.Elements()[2];
    ASSERT_EQ(front->m_section, 1);
    EXPECT_EQ(front->m_font.faceName, QStringLiteral("DejaVu Serif")); // the card's text face
    EXPECT_EQ(front->m_textColor, 0xFF802020u);
    EXPECT_EQ(front->m_textAlignH, 1);

    // A card of script faces only: the plain face.
    doc.SetElements({headline});
    // The list was just cut down to the headline, so the new front text is at index 1. The serif
    // message went with the rest, which leaves no text face to borrow.
    CardContent::InsertVerse(doc, CardContent::SplitVerse(QStringLiteral("Happy Birthday!|Have a wonderful year")));
    EXPECT_EQ(doc.Elements()[1]->m_font.faceName, QStringLiteral("Arial"));
}

TEST(Verses, GoWhereNothingCoversThePage)
{
    CQuindleDoc doc;
    // The front's art fills its upper part, the inside's photo its left half;
    // a background covers the whole inside and counts for nothing.
    auto art = std::make_shared<CRectangle>(QPoint(85, 85), QPoint(440, 380));
    // Covers 85 to 260 of a border that runs to 440, which leaves a free strip 180 wide on the
    // right.
    auto photo = std::make_shared<CRectangle>(QPoint(85, 85), QPoint(260, 565));
    photo->m_section = 3;
    auto background = std::make_shared<CBkgImage>();
    background->m_section = 3;
    // Spans the whole page. If it counted as covering, no free room would be left on the inside.
    background->MoveTo(CardRect(50, 50, 475, 600));
    for (const ElementPtr& e : {ElementPtr(art), ElementPtr(photo), ElementPtr(background)})
        doc.AddElement(e);
    // Long enough to need several lines in that strip, so the wrapping is tested along with the
    // place.
    const QString inside = QStringLiteral("Wishing you a year as bright as the candles on your cake, "
                                          "and every wish come true");
    CardContent::InsertVerse(doc, {QStringLiteral("Happy Birthday!"), inside});

    const CardRect border = TextPlacement::InsideBorder(doc);
    // The page runs from 50 to 475 across and from 50 to 600 down, so the border lies 35 inside it
    // on each side. The numbers in this test and the next ones build on it.
    EXPECT_EQ(border, CardRect(85, 85, 440, 565));
    const ElementPtr front = doc.Elements()[3];
    const ElementPtr second = doc.Elements()[4];
    for (const auto& [e, covered] : {std::pair{front, art->GetRect()}, std::pair{second, photo->GetRect()}}) {
        SCOPED_TRACE(e->m_text.toStdString());
        EXPECT_TRUE(within(e->GetRect(), border));
        EXPECT_FALSE(overlaps(e->GetRect(), covered));
        EXPECT_TRUE(fitsWhole(*e));
    }
    // The art ends at 380, so the only wide room is below it; the photo ends at 260, so the inside
    // text has to start to its right.
    EXPECT_GE(front->GetRect().top, 380);
    EXPECT_GE(second->GetRect().left, 260);
    // The box hugs its text: one line is no wider than the words, and the
    // long message wraps within the free half into as many lines as it needs.
    EXPECT_LT(front->GetRect().Width(), 200);
    // Under 30 high at a font height of 14 means a single line, with no spare room kept around it.
    EXPECT_LT(front->GetRect().Height(), 30);
    EXPECT_LE(second->GetRect().Width(), 440 - 260);
}

// A front with no free room of a verse's size (art above, a headline and a
// caption below, narrow strips beside them): the verse goes where it covers
// the least, not over the middle of the art.
TEST(Verses, OnAFullSectionGoWhereTheyCoverTheLeast)
{
    CQuindleDoc doc; // inside the border: (85, 85)-(440, 565)
    // Leaves strips only 85 wide on its left, from 85 to 170, and 100 wide on its right, from 340
    // to 440.
    auto art = std::make_shared<CRectangle>(QPoint(170, 86), QPoint(340, 336));
    auto headline = std::make_shared<CRectangle>(QPoint(90, 350), QPoint(435, 420));
    // Starts 55 below the headline's end at 420. That gap is the tallest one across the width:
    // there are 14 between art and headline and 20 under the caption.
    auto caption = std::make_shared<CRectangle>(QPoint(90, 475), QPoint(435, 545));
    for (const ElementPtr& e : {ElementPtr(art), ElementPtr(headline), ElementPtr(caption)})
        doc.AddElement(e);
    CardContent::InsertVerse(doc, {QStringLiteral("Another year of us"), QString()});
    // Three rectangles come first, so index 3 is the front text; the empty inside text follows it
    // and isn't looked at.
    const CardRect verse = doc.Elements()[3]->GetRect();
    EXPECT_TRUE(within(verse, TextPlacement::InsideBorder(doc)));
    // Between the headline and the caption there is room for one line.
    for (const ElementPtr& e : {ElementPtr(art), ElementPtr(headline), ElementPtr(caption)})
        EXPECT_FALSE(overlaps(verse, e->GetRect())) << verse.left << "," << verse.top;
}

TEST(TextPlacement, TheLargestFreeAreaInsideTheBorder)
{
    struct Case
    {
        const char* what;
        std::vector<CardRect> elements;
        int rotation;
        CardRect free;
    };
    // The free area keeps 10 away from an element: art ending at 300 gives a top of 310, a photo
    // starting at 300 a right edge of 290. The square from 200 to 300, turned by 45 degrees,
    // reaches about 71 from its centre at 250, so its bounds end near 321 and the area starts at
    // 330. Unturned it would be 310. A covered page gives an empty rectangle.
    const Case cases[] = {
        {"an empty section", {}, 0, CardRect(85, 85, 440, 565)},
        {"art across the middle", {CardRect(50, 250, 475, 300)}, 0, CardRect(85, 310, 440, 565)},
        {"a photo on the right", {CardRect(300, 40, 480, 610)}, 0, CardRect(85, 85, 290, 565)},
        {"art past the page's edge", {CardRect(-100, -100, 200, 700)}, 0, CardRect(210, 85, 440, 565)},
        {"a square turned on its corner takes its turned bounds", {CardRect(200, 200, 300, 300)}, 45,
         CardRect(85, 330, 440, 565)},
        {"a full page", {CardRect(0, 0, 600, 700)}, 0, CardRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuindleDoc doc;
        for (const CardRect& r : c.elements) {
            // The cases are written as rectangles, but the element is built from its two corners.
            // The rotation is set apart, so GetRect alone doesn't tell what a turned element
            // covers.
            auto e = std::make_shared<CRectangle>(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
            e->m_rotation = c.rotation;
            doc.AddElement(e);
        }
        // Another section's elements cover nothing here.
        auto elsewhere = std::make_shared<CRectangle>(QPoint(85, 85), QPoint(440, 565));
        // It fills the whole border, so if sections were mixed up every case would come out with
        // no free area.
        elsewhere->m_section = 2;
        doc.AddElement(elsewhere);
        EXPECT_EQ(TextPlacement::LargestFreeArea(doc, 1), c.free);
    }
}

TEST(Verses, TheListShowsBothMessagesAndTheCardsOccasionIsFound)
{
    // The bar shows as a slash between blanks. A line without a bar is listed as it is, although
    // SplitVerse gives two empty texts for it.
    EXPECT_EQ(CardContent::VerseListText(QStringLiteral("Happy Birthday!|Have a wonderful year")),
              QStringLiteral("Happy Birthday! / Have a wonderful year"));
    EXPECT_EQ(CardContent::VerseListText(QStringLiteral("Get well soon")), QStringLiteral("Get well soon"));

    // The order matters to the test, because OccasionFor answers with an index into this list.
    const QStringList occasions = {
        QStringLiteral("Anniversary"),     QStringLiteral("Birthday"),     QStringLiteral("Christmas"),
        QStringLiteral("Father's Day"),    QStringLiteral("Friendship"),   QStringLiteral("Invitation"),
        QStringLiteral("Mother's Day"),    QStringLiteral("New Baby"),     QStringLiteral("New Year"),
        QStringLiteral("Thank You"),       QStringLiteral("Thanksgiving"), QStringLiteral("Thinking of You"),
        QStringLiteral("Valentine's Day"), QStringLiteral("Wedding"),
    };
    // The file's name need not hold the full occasion: "Valentine" and "Friends" are enough.
    // "Wedding Invitation" holds two, and Wedding wins although Invitation stands earlier in the
    // list. "New Year", "New Baby", "Thank You" and "Thanksgiving" share their beginnings and must
    // not be taken for one another.
    const struct
    {
        const char* path;
        const char* occasion; // nullptr: none suits
    } cases[] = {
        {"/data/Templates/Birthday Balloons.mrtt", "Birthday"},
        {"/data/Templates/Valentine Hearts.mrtt", "Valentine's Day"},
        {"/data/Templates/Mother's Day Blossoms.mrtt", "Mother's Day"},
        {"/data/Templates/Friends Forever.mrtt", "Friendship"},
        {"/data/Templates/New Year Night.mrtt", "New Year"},
        {"/data/Templates/New Baby Girl.MRTT", "New Baby"},
        {"/data/Templates/Thank You Note.mrtt", "Thank You"},
        {"/data/Templates/Thanksgiving Harvest.mrtt", "Thanksgiving"},
        {"/data/Templates/Thinking of You.mrtt", "Thinking of You"},
        {"/data/Templates/Wedding Invitation.mrtt", "Wedding"},
        {"/data/Templates/Party Invitation.mrtt", "Invitation"},
        {"/data/Templates/Halloween Party.mrtt", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int found = CardContent::OccasionFor(QString::fromUtf8(c.path), occasions);
        // A negative index means that no occasion suits. It is turned into a null string, which is
        // also what fromUtf8 makes of a nullptr, so both sides agree for the cases without an
        // occasion.
        EXPECT_EQ(found < 0 ? QString() : occasions[found], QString::fromUtf8(c.occasion));
    }
}
