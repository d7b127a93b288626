// Where every section lands on the printed sheet and on the exported sheet
// pictures, for every fold type, and which way up.
#include "export/Imposition.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "elements/CTriangle.h"
#include "export/FoldImposition.h"
#include "export/SectionRenderer.h"
#include "platform/RecordingPrompt.h"

#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int W = 425;
constexpr int H = 550;

// A distinct solid marker near the top-left corner of each section's page:
// 40 x 20 units, 10 units in from the page corner.
QRgb markerColour(int section)
{
    static const QRgb colours[] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFFF00FF};
    return colours[section - 1];
}

// And a triangle pointing up, 10..30 across and 40..60 down from the page
// corner: its apex tells which way the section was turned.
QRgb arrowColour(int section)
{
    static const QRgb colours[] = {0xFF800000, 0xFF006000, 0xFF000080, 0xFF800080};
    return colours[section - 1];
}

void addMarkers(CQuindleDoc& doc, int sections)
{
    for (int s = 1; s <= sections; ++s) {
        auto r = std::make_shared<CRectangle>(QPoint(60, 60), QPoint(100, 80));
        r->m_fillColor = markerColour(s);
        r->m_lineWidth = 0;
        r->m_section = s;
        doc.AddElement(r);
        auto t = std::make_shared<CTriangle>(QPoint(60, 90), QPoint(80, 110));
        t->m_fillColor = arrowColour(s);
        t->m_lineWidth = 0;
        t->m_section = s;
        doc.AddElement(t);
    }
}

enum class Turn
{
    None,
    Half,
    Clockwise,
    Anticlockwise
};

struct Cell
{
    int section;
    QPoint origin; // the cell's top-left corner on the sheet, in units
    Turn turn;
};

// A point (a, b) from the page corner of a section, after its section was
// turned into its cell.
QPoint onSheet(const Cell& c, int a, int b)
{
    switch (c.turn) {
    case Turn::None:
        return c.origin + QPoint(a, b);
    case Turn::Half:
        return c.origin + QPoint(W - a, H - b);
    case Turn::Clockwise:
        return c.origin + QPoint(H - b, a);
    case Turn::Anticlockwise:
        return c.origin + QPoint(b, W - a);
    }
    return {};
}

// The marker's centre.
QPoint markerCentre(const Cell& c)
{
    return onSheet(c, 30, 20);
}

// A point of the marker's long side: inside the marker only if the section
// was turned by the right quarter (the marker is twice as wide as high).
QPoint markerLongSide(const Cell& c)
{
    return onSheet(c, 46, 20);
}

// Near a corner of the triangle's base, and the same distance from its apex:
// only the first lies in the triangle when the section was turned the right way.
QPoint arrowBase(const Cell& c)
{
    return onSheet(c, 15, 56);
}
QPoint besideArrowApex(const Cell& c)
{
    return onSheet(c, 15, 44);
}

QImage printSide(CQuindleDoc& doc, int page, QSize sheet, PrinterOffsets offsets = {})
{
    QImage image(sheet, QImage::Format_ARGB32);
    QPainter painter(&image);
    FoldImposition::PrepareCard(doc);
    FoldImposition::PrintPage(painter, doc, page, offsets, FoldImposition::Device::Paper);
    return image;
}

struct FoldCase
{
    int fold;
    QSize sheet; // one side, in units (= pixels at 100 DPI)
    std::vector<Cell> page1;
    std::vector<Cell> page2;
};

std::vector<FoldCase> printCases()
{
    return {
        {FoldQuarterSide,
         {2 * W, 2 * H},
         {{1, {W, H}, Turn::None}, {2, {W, 0}, Turn::Half}, {3, {0, 0}, Turn::Half}, {4, {0, H}, Turn::None}},
         {}},
        {FoldQuarterTop,
         {2 * H, 2 * W},
         {{1, {0, W}, Turn::Clockwise},
          {2, {0, 0}, Turn::Anticlockwise},
          {3, {H, 0}, Turn::Anticlockwise},
          {4, {H, W}, Turn::Anticlockwise}},
         {}},
        {FoldHalfSide,
         {H, 2 * W},
         {{4, {0, 0}, Turn::Clockwise}, {1, {0, W}, Turn::Clockwise}},
         {{2, {0, 0}, Turn::Clockwise}, {3, {0, W}, Turn::Clockwise}}},
        {FoldHalfTop,
         {W, 2 * H},
         {{4, {0, 0}, Turn::Half}, {1, {0, H}, Turn::None}},
         {{2, {0, 0}, Turn::None}, {3, {0, H}, Turn::None}}},
        {FoldPostcard, {W, H}, {{1, {0, 0}, Turn::None}}, {{2, {0, 0}, Turn::None}}},
        {FoldNoteSide,
         {2 * W, 2 * H},
         {{4, {0, H}, Turn::None}, {4, {0, 0}, Turn::None}, {1, {W, 0}, Turn::None}, {1, {W, H}, Turn::None}},
         {{2, {0, H}, Turn::None},
          {2, {0, 0}, Turn::None},
          {3, {W, 0}, Turn::None},
          {3, {W, H}, Turn::None}}},
        {FoldNoteTop,
         {2 * H, 2 * W},
         {{4, {0, 0}, Turn::Clockwise},
          {4, {0, W}, Turn::Clockwise},
          {1, {H, 0}, Turn::Anticlockwise},
          {1, {H, W}, Turn::Anticlockwise}},
         {{2, {0, 0}, Turn::Anticlockwise},
          {2, {0, W}, Turn::Anticlockwise},
          {3, {H, 0}, Turn::Anticlockwise},
          {3, {H, W}, Turn::Anticlockwise}}},
    };
}

void expectCells(const QImage& image, const std::vector<Cell>& cells, int fold, int page)
{
    for (const Cell& c : cells) {
        const QPoint centre = markerCentre(c);
        const QPoint side = markerLongSide(c);
        EXPECT_EQ(image.pixel(centre), markerColour(c.section))
            << "fold " << fold << " page " << page << " section " << c.section << " at " << centre.x() << ","
            << centre.y();
        EXPECT_EQ(image.pixel(side), markerColour(c.section))
            << "fold " << fold << " page " << page << " section " << c.section << " turned wrong";
        EXPECT_EQ(image.pixel(arrowBase(c)), arrowColour(c.section))
            << "fold " << fold << " page " << page << " section " << c.section << " upside down";
        EXPECT_NE(image.pixel(besideArrowApex(c)), arrowColour(c.section))
            << "fold " << fold << " page " << page << " section " << c.section << " upside down";
    }
}

} // namespace

TEST(FoldImposition, EverySectionLandsInPlaceAndTheRightWayUp)
{
    RecordingPrompt prompt;
    for (const FoldCase& fc : printCases()) {
        CQuindleDoc doc;
        doc.SetSectionSize(W, H);
        doc.SetFoldType(fc.fold);
        addMarkers(doc, 4);
        ASSERT_EQ(Imposition::SideCount(fc.fold), fc.page2.empty() ? 1 : 2);
        expectCells(printSide(doc, 1, fc.sheet), fc.page1, fc.fold, 1);
        if (!fc.page2.empty())
            expectCells(printSide(doc, 2, fc.sheet), fc.page2, fc.fold, 2);
    }
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(FoldImposition, QuarterFoldInsideOneLandsUpsideDownWhereExpected)
{
    CQuindleDoc doc;
    auto e = std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 160));
    e->m_section = 2;
    e->m_fillColor = 0xFF0000FF;
    e->m_lineWidth = 0;
    e->m_rotation = 15;
    doc.AddElement(e);
    auto text = std::make_shared<CText>(QPoint(100, 300), QPoint(300, 340));
    text->m_section = 3;
    text->m_rotation = 20;
    doc.AddElement(text);

    const QImage side = printSide(doc, 1, {850, 1100});
    // 7.39 to 8.39 inches from the left, 4.40 to 5.40 from the top; the
    // rectangle is turned with its section, so its centre is where its turned
    // centre lies.
    EXPECT_EQ(side.pixel(789, 490), 0xFF0000FFu);
    EXPECT_EQ(side.pixel(745, 540), 0xFFFFFFFFu); // a corner cut off by the rotation of 15 + 180 degrees

    // Nothing stored changed.
    EXPECT_EQ(e->GetRect(), CardRect(60, 60, 160, 160));
    EXPECT_EQ(e->m_rotation, 15);
    EXPECT_EQ(text->m_rotation, 20);
    EXPECT_EQ(text->GetRect(), CardRect(100, 300, 300, 340));
}

TEST(FoldImposition, PrinterOffsetPutsThePageCornerOnThePaperCorner)
{
    CQuindleDoc doc;
    doc.SetFoldType(FoldPostcard);
    doc.SetSectionSize(W, H);
    auto e = std::make_shared<CRectangle>(QPoint(50, 50), QPoint(100, 100)); // the page corner itself
    e->m_fillColor = 0xFFFF0000;
    e->m_lineWidth = 0;
    doc.AddElement(e);
    // A printable area 0.25 inch in: the page corner prints 25 units left of
    // and above its origin, so only the last 25 units of the square show.
    const QImage side = printSide(doc, 1, {W, H}, PrinterOffsets{0.25f, 0.25f});
    EXPECT_EQ(side.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(side.pixel(24, 24), 0xFFFF0000u);
    EXPECT_EQ(side.pixel(26, 10), 0xFFFFFFFFu);
}

TEST(FoldImposition, PostcardNeverPrintsLeftoverInsideSections)
{
    CQuindleDoc doc;
    doc.SetFoldType(FoldPostcard);
    addMarkers(doc, 4);
    for (int page = 1; page <= 2; ++page) {
        const QImage side = printSide(doc, page, {W, H});
        for (int y = 0; y < side.height(); y += 3) {
            for (int x = 0; x < side.width(); x += 3) {
                const QRgb p = side.pixel(x, y);
                ASSERT_NE(p, markerColour(3));
                ASSERT_NE(p, markerColour(4));
            }
        }
    }
}

TEST(FoldImposition, SectionColoursGoUnderTheirSections)
{
    CQuindleDoc doc;
    doc.m_background = {0xFFFFC0C0, 0xFFC0FFC0, 0xFFC0C0FF, 0xFFFFFFC0};
    const QImage side = printSide(doc, 1, {2 * W, 2 * H});
    EXPECT_EQ(side.pixel(W + 5, H + 5), 0xFFFFC0C0u); // front, bottom right
    EXPECT_EQ(side.pixel(W + 5, 5), 0xFFC0FFC0u);     // inside 1, top right
    EXPECT_EQ(side.pixel(5, 5), 0xFFC0C0FFu);         // inside 2, top left
    EXPECT_EQ(side.pixel(5, H + 5), 0xFFFFFFC0u);     // back, bottom left
}

// --- the exported sheet pictures

namespace {

struct SheetCase
{
    int fold;
    int sheets;
    std::vector<std::pair<int, Cell>> cells; // (sheet index, cell)
};

} // namespace

TEST(SheetExport, EverySectionLandsInPlace)
{
    const std::vector<SheetCase> cases = {
        {FoldQuarterSide,
         1,
         {{0, {1, {W, H}, Turn::None}},
          {0, {2, {W, 0}, Turn::Half}},
          {0, {3, {0, 0}, Turn::Half}},
          {0, {4, {0, H}, Turn::None}}}},
        {FoldQuarterTop,
         1,
         {{0, {1, {0, 0}, Turn::Half}},
          {0, {2, {W, 0}, Turn::None}},
          {0, {3, {W, H}, Turn::None}},
          {0, {4, {0, H}, Turn::None}}}},
        {FoldHalfSide,
         2,
         {{0, {4, {0, 0}, Turn::None}},
          {0, {1, {W, 0}, Turn::None}},
          {1, {2, {0, 0}, Turn::None}},
          {1, {3, {W, 0}, Turn::None}}}},
        {FoldHalfTop,
         2,
         {{0, {4, {0, 0}, Turn::Half}},
          {0, {1, {0, H}, Turn::None}},
          {1, {2, {0, 0}, Turn::None}},
          {1, {3, {0, H}, Turn::None}}}},
        {FoldPostcard, 2, {{0, {1, {0, 0}, Turn::None}}, {1, {2, {0, 0}, Turn::None}}}},
        {FoldNoteSide,
         2,
         {{0, {1, {W, 0}, Turn::None}},
          {0, {1, {W, H}, Turn::None}},
          {0, {4, {0, 0}, Turn::None}},
          {0, {4, {0, H}, Turn::None}},
          {1, {2, {0, 0}, Turn::None}},
          {1, {2, {0, H}, Turn::None}},
          {1, {3, {W, 0}, Turn::None}},
          {1, {3, {W, H}, Turn::None}}}},
        {FoldNoteTop,
         2,
         {{0, {1, {H, 0}, Turn::Clockwise}},
          {0, {1, {H, W}, Turn::Clockwise}},
          {0, {4, {0, 0}, Turn::Clockwise}},
          {0, {4, {0, W}, Turn::Clockwise}},
          {1, {2, {0, 0}, Turn::Clockwise}},
          {1, {2, {0, W}, Turn::Clockwise}},
          {1, {3, {H, 0}, Turn::Clockwise}},
          {1, {3, {H, W}, Turn::Clockwise}}}},
    };
    for (const SheetCase& sc : cases) {
        CQuindleDoc doc;
        doc.SetFoldType(sc.fold);
        addMarkers(doc, 4);
        const QList<QImage> sheets = SectionRenderer::RenderSheets(doc, 1.0f);
        ASSERT_EQ(sheets.size(), sc.sheets) << sc.fold;
        EXPECT_EQ(sheets[0].size(), SectionRenderer::SheetSize(sc.fold, W, H, 1.0f));
        for (const auto& [sheet, cell] : sc.cells) {
            const QImage img = sheets[sheet].convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(img.pixel(markerCentre(cell)), markerColour(cell.section))
                << "fold " << sc.fold << " sheet " << sheet << " section " << cell.section;
            EXPECT_EQ(img.pixel(markerLongSide(cell)), markerColour(cell.section))
                << "fold " << sc.fold << " sheet " << sheet << " section " << cell.section << " turned wrong";
            EXPECT_EQ(img.pixel(arrowBase(cell)), arrowColour(cell.section))
                << "fold " << sc.fold << " sheet " << sheet << " section " << cell.section << " upside down";
            EXPECT_NE(img.pixel(besideArrowApex(cell)), arrowColour(cell.section))
                << "fold " << sc.fold << " sheet " << sheet << " section " << cell.section << " upside down";
        }
    }
}

TEST(SheetExport, SizesFollowTheResolution)
{
    EXPECT_EQ(SectionRenderer::SheetSize(FoldQuarterSide, W, H, 1.0f), QSize(850, 1100));
    EXPECT_EQ(SectionRenderer::SheetSize(FoldQuarterSide, W, H, 3.0f), QSize(2550, 3300));
    EXPECT_EQ(SectionRenderer::SheetSize(FoldHalfSide, 550, 425, 2.0f), QSize(2200, 850));
    EXPECT_EQ(SectionRenderer::SheetSize(FoldNoteTop, W, H, 1.0f), QSize(1100, 850));

    CQuindleDoc doc;
    doc.m_background[0] = 0xFF102030;
    const QImage section = SectionRenderer::RenderSection(doc, 1, 2.0f);
    EXPECT_EQ(section.size(), QSize(850, 1100));
    EXPECT_EQ(section.convertToFormat(QImage::Format_ARGB32).pixel(0, 0), 0xFF102030u);
}

// Printing and the exported sheets take the sides and turns from one table:
// every section of a fold type has one place, the exported sheets put it
// there as often as the table says, and the sides the table fills are the
// sides printed.
TEST(Imposition, EverySectionHasItsPlaceOnTheSidesPrintedAndExported)
{
    for (int fold = 0; fold <= 6; ++fold) {
        QSet<int> sides;
        for (int s = 1; s <= Imposition::SectionCount(fold); ++s) {
            const Imposition::Place place = Imposition::PlaceOf(fold, s);
            EXPECT_EQ(place.section, s) << fold;
            sides.insert(place.side);
            const QList<SectionRenderer::Put> puts = SectionRenderer::Puts(fold, s, 425, 550, 1.5f);
            ASSERT_EQ(puts.size(), place.copies) << fold << " " << s;
            for (const SectionRenderer::Put& put : puts) {
                EXPECT_EQ(put.sheet, place.side) << fold << " " << s;
                EXPECT_EQ(put.turn, Imposition::Degrees(place.turn)) << fold << " " << s;
            }
            EXPECT_TRUE(Imposition::PlacesOn(fold, place.side).size() >= 1);
        }
        EXPECT_EQ(sides.size(), Imposition::SideCount(fold)) << fold;
        EXPECT_TRUE(
            SectionRenderer::Puts(fold, Imposition::SectionCount(fold) + 1, 425, 550, 1.0f).isEmpty());
    }
}
