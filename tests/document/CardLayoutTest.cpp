/*
 * Checks card layout arithmetic: how a fold type divides a sheet into sections, how sizes and
 * labels read, and what a layout change does to a document's elements. Sheet and section sizes are
 * integers in hundredths of an inch, so 850 x 1100 is 8.5 x 11 inches. The early tests compare
 * pure lookups and calculations against tables of expected values. The later ones put elements in
 * a document, call ApplyCardLayout and read back rectangles, section numbers, selection and page
 * extent. Those results depend on the layout the document had before the call as well as on the
 * new one.
 */
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CFreehandLine.h"
#include "elements/CRectangle.h"

#include <gtest/gtest.h>

namespace {

// Builds a rectangle element from its left-top and right-bottom corners and puts it on the given
// section. Section numbers start at 1.
ElementPtr rectOn(int section, CardRect r)
{
    auto e = std::make_shared<CRectangle>(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    e->m_section = section;
    return e;
}

const QString kInch = QStringLiteral("\"");

} // namespace

// Side-flip and top-flip differ in which sheet side becomes the section width. Half-fold side-flip
// turns the sheet: 1100 / 2 = 550 becomes the width and 850 the height. Half-fold top-flip keeps
// 850 as the width and halves 1100 to 550 for the height.
TEST(CardLayout, FoldTypes)
{
    struct Case
    {
        int fold;
        const char* newCardLabel;
        // Kept apart from the new-card label because the two are compared exactly and differ for
        // the half-folds: "Half-fold" in one, "Half-Fold" in the other.
        const char* sizeDialogLabel;
        int sections;
        QSize letterSection; // from an 850 x 1100 sheet
    };
    const Case cases[] = {
        {0, "Quarter-fold Side-flip", "Quarter-fold Side-flip", 4, {425, 550}},
        {1, "Quarter-fold Top-flip", "Quarter-fold Top-flip", 4, {550, 425}},
        {2, "Half-fold Side-flip", "Half-Fold Side-flip", 4, {550, 850}},
        {3, "Half-fold Top-flip", "Half-Fold Top-flip", 4, {850, 550}},
        {4, "Postcard No-Fold", "Postcard No-Fold", 2, {850, 1100}},
        {5,
         "NoteCard Side-flip (2 cards per sheet)",
         "NoteCard Side-flip (2 cards per sheet)",
         4,
         {425, 550}},
        {6, "NoteCard Top-flip (2 cards per sheet)", "NoteCard Top-flip (2 cards per sheet)", 4, {550, 425}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fold);
        EXPECT_EQ(CardLayout::FoldLabelNewCard(c.fold), QString::fromLatin1(c.newCardLabel));
        EXPECT_EQ(CardLayout::FoldLabelSizeDialog(c.fold), QString::fromLatin1(c.sizeDialogLabel));
        EXPECT_EQ(CardLayout::SectionCount(c.fold), c.sections);
        const QSize section = CardLayout::SectionSizeFromSheet(c.fold, 850, 1100);
        EXPECT_EQ(section, c.letterSection);
        // Going back to the sheet is exact here only because 850 and 1100 are both even.
        EXPECT_EQ(CardLayout::SheetSizeFromSection(c.fold, section.width(), section.height()),
                  QSize(850, 1100));
    }
    // Valid fold types run from 0 to 6, so these are the nearest values outside the range. An
    // unknown fold gives an empty label.
    EXPECT_FALSE(CardLayout::IsValidFoldType(-1));
    EXPECT_FALSE(CardLayout::IsValidFoldType(7));
    EXPECT_TRUE(CardLayout::FoldLabelNewCard(7).isEmpty());
}

TEST(CardLayout, HalvingDropsTheRemainder)
{
    // A5 (582 x 827), quarter-fold: the odd height loses a unit both ways.
    EXPECT_EQ(CardLayout::SectionSizeFromSheet(FoldQuarterSide, 582, 827), QSize(291, 413));
    // 827 / 2 is 413, and doubling that gives 826, so a sheet size recomputed from a section can
    // be one unit short of the original.
    EXPECT_EQ(CardLayout::SheetSizeFromSection(FoldQuarterSide, 291, 413), QSize(582, 826));
    // A4 (827 x 1169), half-fold side-flip.
    EXPECT_EQ(CardLayout::SectionSizeFromSheet(FoldHalfSide, 827, 1169), QSize(584, 827));
    EXPECT_EQ(CardLayout::SheetSizeFromSection(FoldHalfSide, 584, 827), QSize(827, 1168));
    // The turned quarter section takes its width from the sheet height, 1169 / 2 = 584, and its
    // height from the sheet width, 827 / 2 = 413.
    EXPECT_EQ(CardLayout::SectionSizeFromSheet(FoldNoteTop, 827, 1169), QSize(584, 413));
    EXPECT_EQ(CardLayout::SectionSizeFromSheet(FoldHalfTop, 827, 1169), QSize(827, 584));
}

TEST(CardLayout, SheetList)
{
    struct Case
    {
        QString newCard;
        QString sizeDialog;
        int width;
        int height;
    };
    const QString letter =
        QStringLiteral("Avery# 3265, 3266, 3379, 8315, 8317 or Letter Size: 8.5 x 11") + kInch + " ";
    const QString executive = QStringLiteral("Executive Size Paper: 7.25   X 10.5") + kInch + " ";
    // Order matters, since entries are compared by position. Labels must match to the character,
    // including the trailing space and the wide gap in the Executive text. Sizes are listed
    // values, not computed from the label: 148 mm stands as 582 for A5 and 583 for Hagaki. The
    // custom entry carries 0 x 0.
    const QList<Case> cases = {
        {"Custom: Specify Your Own Paper Size ", "Custom: Specify Your Own Paper Size ", 0, 0},
        {letter, QStringLiteral("Letter Size Paper: 8.5 X 11") + kInch + " ", 850, 1100},
        {QStringLiteral("Legal Size Paper: 8.5 x 14") + kInch + " ",
         QStringLiteral("Legal Size Paper: 8.5 X 14") + kInch + " ", 850, 1400},
        {executive, executive, 725, 1050},
        {"A4 Sheet: 210 x 297 mm ", "A4 Sheet: 210 x 297 mm ", 827, 1169},
        {"A5 Sheet: 148 x 210 mm ", "A5 Sheet: 148 x 210 mm ", 582, 827},
        {"B5 Sheet: 182 x 257 mm ", "B5 Sheet: 182 x 257 mm ", 717, 1012},
        {"A6 Card (half-fold): 148.5 x 210 mm ", "A6 Card (half-fold): 148.5 x 210 mm ", 585, 827},
        {"Hagaki Card (half-fold): 148 x 200 mm ", "Hagaki Card (half-fold): 148 x 200 mm ", 583, 787},
        {QStringLiteral("Other Sheet1 (half-fold 5x7): 7 x 10") + kInch + " ",
         QStringLiteral("Other Sheet1 (half-fold 5x7): 7 x 10") + kInch + " ", 700, 1000},
        {QStringLiteral("Other Sheet2 (half-fold 4x6): 6 x 8") + kInch + " ",
         QStringLiteral("Other Sheet2 (half-fold 4x6): 6 x 8") + kInch + " ", 600, 800},
    };
    const QList<PaperSize>& sizes = CardLayout::PaperSizes();
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(sizes.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sizes[i].newCardLabel, cases[i].newCard);
        EXPECT_EQ(sizes[i].sizeDialogLabel, cases[i].sizeDialog);
        EXPECT_EQ(sizes[i].width, cases[i].width);
        EXPECT_EQ(sizes[i].height, cases[i].height);
    }
}

TEST(CardLayout, CustomSheetLimits)
{
    // Both limits are inclusive: 100 to 2500 units, or 1 to 25 inches. The custom entry's 0 x 0 is
    // not itself a valid sheet.
    EXPECT_TRUE(CardLayout::IsValidCustomSheet(100, 2500));
    EXPECT_TRUE(CardLayout::IsValidCustomSheet(2500, 100));
    EXPECT_FALSE(CardLayout::IsValidCustomSheet(99, 1100));
    EXPECT_FALSE(CardLayout::IsValidCustomSheet(850, 2501));
    EXPECT_FALSE(CardLayout::IsValidCustomSheet(0, 0));
}

TEST(CardLayout, SizeTexts)
{
    EXPECT_EQ(CardLayout::SheetSizeText(850, 1100),
              QStringLiteral("Sheet to feed to printer = 8.50 x 11.00 inch (or 21.59 x 27.94 cm)"));
    // Indexed by fold type, so it needs an entry for each value below kFoldTypeCount. A new fold
    // type must be added here too, or the loop reads past the end.
    const char* const sections[] = {
        "4.25 x 5.50 inch (or 10.80 x 13.97 cm)",  "5.50 x 4.25 inch (or 13.97 x 10.80 cm)",
        "5.50 x 8.50 inch (or 13.97 x 21.59 cm)",  "8.50 x 5.50 inch (or 21.59 x 13.97 cm)",
        "8.50 x 11.00 inch (or 21.59 x 27.94 cm)", "4.25 x 5.50 inch (or 10.80 x 13.97 cm)",
        "5.50 x 4.25 inch (or 13.97 x 10.80 cm)",
    };
    for (int fold = 0; fold < CardLayout::kFoldTypeCount; ++fold) {
        EXPECT_EQ(CardLayout::SectionSizeText(fold, 850, 1100),
                  QStringLiteral("Size of each section = ") + QString::fromLatin1(sections[fold]))
            << fold;
    }
    // The section line halves exactly (4.135 inches), not by integer
    // division (413 units).
    EXPECT_EQ(CardLayout::SectionSizeText(FoldQuarterSide, 582, 827),
              QStringLiteral("Size of each section = 2.91 x 4.14 inch (or 7.39 x 10.50 cm)"));
    // Takes inches as floats, unlike the calls above, which take hundredths of an inch.
    EXPECT_EQ(CardLayout::FormatLayoutSize(1.0f, 25.0f),
              QStringLiteral("1.00 x 25.00 inch (or 2.54 x 63.50 cm)"));
}

TEST(CardLayout, SectionNames)
{
    // The names list starts at 0 and sections at 1, hence the subtraction below. Section 2 is
    // "Inside 1" on a folded card but "Back" on a postcard, so a section number means nothing
    // without the fold type.
    const QStringList folded = {"Front", "Inside 1", "Inside 2", "Back"};
    for (int section = 1; section <= 4; ++section) {
        EXPECT_EQ(CardLayout::SectionName(FoldHalfTop, section), folded[section - 1]);
    }
    EXPECT_EQ(CardLayout::SectionName(FoldPostcard, 1), QStringLiteral("Front"));
    EXPECT_EQ(CardLayout::SectionName(FoldPostcard, 2), QStringLiteral("Back"));
}

TEST(CardLayout, NewLayoutScalesEveryElementAboutThePageCorner)
{
    struct Case
    {
        int fold;
        int sheetWidth;
        int sheetHeight;
        CardRect before;
        CardRect after;
    };
    // The page corner is at (50, 50). In the first case the right edge is 50 + 100 * 550 / 425 =
    // 179.4, stored as 179. Truncation falls on the finished coordinate, not on the distance: in
    // the last case 40 becomes 50 - 12.94 = 37.06, stored as 37, where cutting the distance to -12
    // first would give 38.
    const Case cases[] = {
        // Quarter-fold letter (425 x 550) to half-fold side-flip (550 x 850).
        {FoldHalfSide, 850, 1100, {50, 50, 150, 150}, {50, 50, 179, 204}},
        // To a quarter-fold top-flip section of 550 x 425: x by 550/425, y by 425/550.
        {FoldQuarterTop, 850, 1100, {100, 300, 475, 600}, {114, 243, 600, 475}},
        // The same layout again changes nothing.
        {FoldQuarterSide, 850, 1100, {61, 77, 300, 401}, {61, 77, 300, 401}},
        // Left of and above the page corner the distance is scaled too
        // (and truncated toward zero).
        {FoldHalfSide, 850, 1100, {0, 10, 40, 50}, {-14, -11, 37, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fold);
        // Each case needs a fresh document, because scaling starts from the current section size,
        // 425 x 550 here, and would otherwise build on the previous case.
        CQuindleDoc doc;
        doc.AddElement(rectOn(1, c.before));
        CardLayout::ApplyCardLayout(doc, c.fold, c.sheetWidth, c.sheetHeight);
        EXPECT_EQ(doc.Elements()[0]->GetRect(), c.after);
        const QSize section = CardLayout::SectionSizeFromSheet(c.fold, c.sheetWidth, c.sheetHeight);
        EXPECT_EQ(doc.SectionWidth(), section.width());
        EXPECT_EQ(doc.SectionHeight(), section.height());
        // The extent is the section plus 100 units: the 50 before the page corner and another 50
        // beyond the far edge.
        EXPECT_EQ(doc.PageExtentWidth(), section.width() + 100);
        EXPECT_EQ(doc.PageExtentHeight(), section.height() + 100);
        EXPECT_EQ(doc.FoldType(), c.fold);
    }
}

TEST(CardLayout, ACurveMovesWithItsRectangleWithoutScaling)
{
    CQuindleDoc doc;
    auto curve = std::make_shared<CFreehandLine>();
    curve->SetPoints({QPointF(100, 100), QPointF(150, 120), QPointF(200, 200)});
    // The expected values start from this rectangle, (100, 100) to (200, 200).
    curve->m_rect = curve->PointBounds();
    doc.AddElement(curve);
    CardLayout::ApplyCardLayout(doc, FoldHalfSide, 850, 1100);
    // The top-left corner goes from (100, 100) to (114, 127).
    EXPECT_EQ(curve->GetRect(), CardRect(114, 127, 244, 281));
    // The points shift by (14, 27), the movement of the top-left corner, while the stored
    // rectangle is scaled. The last point therefore lands on (214, 227), although the rectangle
    // reaches (244, 281).
    EXPECT_EQ(curve->Points(), (QList<QPointF>{{114, 127}, {164, 147}, {214, 227}}));
}

TEST(CardLayout, AFoldedCardBecomingAPostcardLosesItsInsidePages)
{
    CQuindleDoc doc;
    const ElementPtr front = rectOn(1, {60, 60, 100, 100});
    const ElementPtr inside1 = rectOn(2, {60, 60, 100, 100});
    const ElementPtr inside2 = rectOn(3, {60, 60, 100, 100});
    const ElementPtr back = rectOn(4, {60, 60, 100, 100});
    // The back stands between the two inside pages, so removal has to go by section number and not
    // by list position. The selection holds one element that goes and one that stays.
    doc.SetElements({front, inside1, back, inside2});
    doc.SetSelection({inside1, back});

    // A postcard section is the whole sheet, so 425 x 550 keeps the section size and only the fold
    // changes. Sections 2 and 3 are dropped and 4 becomes 2; the removed element must also leave
    // the selection and the tracker.
    CardLayout::ApplyCardLayout(doc, FoldPostcard, 425, 550);
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{front, back}));
    EXPECT_EQ(back->m_section, 2);
    EXPECT_EQ(front->m_section, 1);
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{back});
    EXPECT_EQ(doc.TrackerElements(), QList<ElementPtr>{back});
    EXPECT_EQ(doc.FoldType(), FoldPostcard);

    // Another sheet for the postcard keeps its back.
    CardLayout::ApplyCardLayout(doc, FoldPostcard, 850, 1100);
    // Dropping and renumbering must depend on the old fold as well as the new one. Judged by the
    // new fold alone, this call would remove the back, which is now section 2.
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{front, back}));
    EXPECT_EQ(back->m_section, 2);

    // Folded again, the former back is the first inside page.
    CardLayout::ApplyCardLayout(doc, FoldHalfTop, 850, 1100);
    EXPECT_EQ(doc.Elements().size(), 2);
    EXPECT_EQ(back->m_section, 2);
    EXPECT_EQ(CardLayout::SectionName(doc.FoldType(), back->m_section), QStringLiteral("Inside 1"));
}

TEST(CardLayout, AnElementFarOffThePageStaysInRange)
{
    CQuindleDoc doc;
    // Scaling x by 2500 / 425 takes 2,000,000,000 to over 11 billion, beyond a 32-bit int. The
    // checks fail if a coordinate wraps round to the other sign; they set no exact limit.
    const ElementPtr far = rectOn(1, {-2000000000, -2000000000, 2000000000, 2000000000});
    doc.AddElement(far);
    CardLayout::ApplyCardLayout(doc, FoldPostcard, 2500, 2500);
    const CardRect r = far->GetRect();
    EXPECT_LE(r.left, -2000000000);
    EXPECT_GE(r.right, 2000000000);
}
