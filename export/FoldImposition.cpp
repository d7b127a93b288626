/*
 * Draws one side of a printed sheet from a card's sections. printPage clears the device, asks
 * layoutFor for the colour areas and the place of each section, fills the areas and then hands the
 * sections to SectionDrawing. A turned section reaches its place in two steps: turn moves copies
 * of its elements, then a shift in inches puts them on the sheet. The two are matched, so a
 * changed turn needs its shifts and colour areas changed as well. PrepareCard has to run before
 * the first page, because drawing only reads the card.
 */
#include "export/FoldImposition.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/Imposition.h"
#include "export/SectionDrawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How a section is turned into its place on the sheet.
enum class Turn
{
    None,
    HalfQuarterFold,  // half turn, rotation +180
    HalfTopFlip,      // half turn, rotation -180
    QuarterClockwise, // rotation -90
    // Rotation +90: m_rotation grows anticlockwise, which is why the clockwise turns are negative.
    QuarterAnticlockwise,
    SideUpper, // half-fold side-flip: clockwise into the upper half
    SideLower, // ... into the lower half
    LowerHalf, // moved down one section height
};

// Each entry of `at` prints the section once, so the NoteCard folds have two and the others one. A
// section is listed once per page, as printPage takes the first match.
struct SectionPlacement
{
    int section;
    Turn turn;
    std::vector<std::pair<float, float>> at; // (fx, fy) in inches, in printing order
};

// A colour area in hundredths of an inch, measured from the corner of the printable area.
struct Background
{
    int section;
    int x, y, w, h;
};

struct PageLayout
{
    std::vector<Background> backgrounds;
    std::vector<SectionPlacement> sections;
};

// Turns and moves `e` into its place on the sheet.
void turn(CElement& e, Turn how, int W, int H)
{
    // Only the centre is moved. Width and height are not swapped for a quarter turn, because
    // m_rotation carries the turn.
    const CardRect r = e.GetRect();
    const int w = r.Width(), h = r.Height();
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int W2 = W / 2, H2 = H / 2;
    // The page's corner lies one margin in from the origin on both axes.
    constexpr int M = CQuindleDoc::kPageMargin;
    int left = r.left, top = r.top, rotation = 0;
    switch (how) {
    case Turn::None:
        return;
    case Turn::HalfQuarterFold:
    case Turn::HalfTopFlip:
        // Mirrors the centre through the section's middle, (W2 + M, H2 + M): a centre 50 right of
        // and 80 below the middle ends up 50 left of and 80 above it.
        left = 2 * (W2 + M) - cx - w / 2;
        top = 2 * (H2 + M) - cy - h / 2;
        rotation = how == Turn::HalfQuarterFold ? 180 : -180;
        break;
    case Turn::QuarterClockwise:
        // Turns about the section's middle: a centre 50 to its right goes 50 below it. The middle
        // stays put, so the turned section, now H wide and W high, is off its cell by half of W -
        // H on each axis, which layoutFor takes out with F.
        left = H2 + W2 + 2 * M - cy - w / 2;
        top = cx + H2 - W2 - h / 2;
        rotation = -90;
        break;
    case Turn::QuarterAnticlockwise:
        left = cy + W2 - H2 - w / 2;
        top = W2 + H2 + 2 * M - cx - h / 2;
        rotation = 90;
        break;
    case Turn::SideUpper:
        // Turned straight into place rather than about the middle, so no F is needed: for an even
        // H, the section's top-left corner (M, M) goes to (H + M, M), the top-right corner of a
        // strip H wide and W high.
        left = 2 * (H2 + M) - cy - w / 2;
        top = cx - h / 2;
        rotation = -90;
        break;
    case Turn::SideLower:
        left = 2 * (H2 + M) - cy - w / 2;
        top = cx + W - h / 2;
        rotation = -90;
        break;
    case Turn::LowerHalf:
        top = r.top + H;
        break;
    }
    e.MoveTo(CardRect(left, top, left + w, top + h));
    e.m_rotation += rotation;
}

PageLayout layoutFor(int fold, int page, int W, int H, const PrinterOffsets& off)
{
    // Takes back half an inch and the distance from the paper's edge to the printable area, where
    // the painter's origin lies.
    const float x0 = -0.5f - off.x;
    const float y0 = -0.5f - off.y;
    // With W = 425 and an offset of 0.25 inch, X is 25. The fold then lies 400 from the painter's
    // origin, and a right-hand area 400 wide ends 25 short of the far edge of a sheet 850 wide.
    const int X = int(std::trunc(off.x * 100.0f));
    const int Y = int(std::trunc(off.y * 100.0f));
    const float w100 = float(W) / 100.0f;
    const float h100 = float(H) / 100.0f;
    // With W = 400 and H = 500, F is -0.5: a section turned about its middle starts 50 too far
    // left and 50 too low, so x0 - F moves it half an inch right and y0 + F half an inch up.
    const float F = float(W - H) / 200.0f;
    PageLayout L;

    switch (fold) {
    case FoldQuarterSide:
        L.backgrounds = {{1, W - X, H - Y, W - X, H - Y},
                         {2, W - X, 0, W - X, H - Y},
                         {3, 0, 0, W - X, H - Y},
                         {4, 0, H - Y, W - X, H - Y}};
        L.sections = {{1, Turn::None, {{x0 + w100, y0 + h100}}},
                      {2, Turn::HalfQuarterFold, {{x0 + w100, y0}}},
                      {3, Turn::HalfQuarterFold, {{x0, y0}}},
                      {4, Turn::None, {{x0, y0 + h100}}}};
        break;
    case FoldQuarterTop: {
        const float xL = x0 - F, xR = x0 - F + h100, yT = y0 + F, yB = y0 + F + w100;
        L.backgrounds = {{1, 0, W - Y, H - X, W - Y},
                         {2, 0, 0, H - X, W - Y},
                         {3, H - X, 0, H - X, W - Y},
                         {4, H - X, W - Y, H - X, W - Y}};
        L.sections = {{1, Turn::QuarterClockwise, {{xL, yB}}},
                      {2, Turn::QuarterAnticlockwise, {{xL, yT}}},
                      {3, Turn::QuarterAnticlockwise, {{xR, yT}}},
                      {4, Turn::QuarterAnticlockwise, {{xR, yB}}}};
        break;
    }
    case FoldHalfSide:
        // Side 1 holds the back and the front, sections 4 and 1, side 2 the inside sections 2 and
        // 3; the NoteCard folds pair them the same way.
        if (page == 1) {
            L.backgrounds = {{4, 0, 0, H, W}, {1, 0, W, H, W}};
            L.sections = {{4, Turn::SideUpper, {{x0, y0}}}, {1, Turn::SideLower, {{x0, y0}}}};
        } else {
            L.backgrounds = {{2, 0, 0, H, W}, {3, 0, W, H, W}};
            L.sections = {{2, Turn::SideUpper, {{x0, y0}}}, {3, Turn::SideLower, {{x0, y0}}}};
        }
        break;
    case FoldHalfTop:
        if (page == 1) {
            L.backgrounds = {{4, 0, 0, W, H}, {1, 0, H, W, H}};
            L.sections = {{4, Turn::HalfTopFlip, {{x0, y0}}}, {1, Turn::LowerHalf, {{x0, y0}}}};
        } else {
            L.backgrounds = {{2, 0, 0, W, H}, {3, 0, H, W, H}};
            L.sections = {{2, Turn::None, {{x0, y0}}}, {3, Turn::LowerHalf, {{x0, y0}}}};
        }
        break;
    case FoldNoteSide: {
        const float xL = x0, xR = x0 + w100, yT = y0, yB = y0 + h100;
        const int right = page == 1 ? 1 : 3;
        const int left = page == 1 ? 4 : 2;
        L.backgrounds = {{right, W - X, 0, W - X, H - Y},
                         {right, W - X, H - Y, W - X, H - Y},
                         {left, 0, H - Y, W - X, H - Y},
                         {left, 0, 0, W - X, H - Y}};
        L.sections = {{left, Turn::None, {{xL, yB}, {xL, yT}}}, {right, Turn::None, {{xR, yT}, {xR, yB}}}};
        break;
    }
    case FoldNoteTop: {
        const float xL = x0 - F, xR = x0 - F + h100, yT = y0 + F, yB = y0 + F + w100;
        const int right = page == 1 ? 1 : 3;
        const int left = page == 1 ? 4 : 2;
        L.backgrounds = {{right, H - X, 0, H - X, W - Y},
                         {right, H - X, W - Y, H - X, W - Y},
                         {left, 0, W - Y, H - X, W - Y},
                         {left, 0, 0, H - X, W - Y}};
        // Section 4 is the one turned clockwise here; 1, 2 and 3 go anticlockwise.
        const Turn leftTurn = page == 1 ? Turn::QuarterClockwise : Turn::QuarterAnticlockwise;
        L.sections = {{left, leftTurn, {{xL, yT}, {xL, yB}}},
                      {right, Turn::QuarterAnticlockwise, {{xR, yT}, {xR, yB}}}};
        break;
    }
    default: // the postcard, and any fold type not known
        L.backgrounds = {{page == 1 ? 1 : 2, 0, 0, W, H}};
        L.sections = {{page == 1 ? 1 : 2, Turn::None, {{x0, y0}}}};
        break;
    }
    return L;
}

void printPage(QPainter& painter, const CQuindleDoc& doc, int page, const PrinterOffsets& offsets,
               FoldImposition::Device drawnOn)
{
    const int W = doc.SectionWidth();
    const int H = doc.SectionHeight();
    const int fold = doc.FoldType();

    painter.save();
    // Without the caller's scale and origin the rectangle counts in device pixels and covers the
    // whole page; restore brings them back for the drawing below.
    painter.resetTransform();
    if (QPaintDevice* device = painter.device())
        painter.fillRect(QRect(0, 0, device->width(), device->height()),
                         drawnOn == FoldImposition::Device::Paper ? QColor(Qt::white)
                                                                  : QColor(192, 192, 192));
    painter.restore();

    const PageLayout layout = layoutFor(fold, page, W, H, offsets);
    for (const Background& b : layout.backgrounds) {
        // Sections count from 1, m_background from 0. fromRgb ignores the alpha in the value, so
        // the area is filled opaque.
        const QRgb colour = doc.m_background[size_t(b.section - 1)];
        painter.fillRect(QRect(b.x, b.y, b.w, b.h), QColor::fromRgb(colour));
    }

    // The sections of the side and their copies are the exports' too; only
    // where they land on the upright paper is printing's own.
    QList<SectionDrawing::Target> targets;
    // Pages count from 1, sides from 0. The order of the sections comes from PlacesOn, not from
    // the layout, and a section the layout does not have is skipped.
    for (const Imposition::Place& place : Imposition::PlacesOn(fold, page - 1)) {
        const auto found =
            std::find_if(layout.sections.cbegin(), layout.sections.cend(),
                         [&](const SectionPlacement& s) { return s.section == place.section; });
        if (found == layout.sections.cend())
            continue;
        const SectionPlacement& s = *found;
        SectionDrawing::Target target;
        target.section = s.section;
        target.placements.clear();
        for (const auto& [fx, fy] : s.at)
            target.placements.append(Placement::Shifted(fx, fy));
        // A section that is not turned draws the card's own elements; a
        // turned one draws turned copies (pictures share their pixels), so
        // the card's elements never move, whatever happens while drawing.
        if (s.turn != Turn::None) {
            target.turned = [how = s.turn, W, H](const ElementPtr& e) {
                ElementPtr copy = e->Clone();
                turn(*copy, how, W, H);
                return copy;
            };
        }
        targets.append(target);
    }
    SectionDrawing::Draw(painter, doc.Elements(), targets);
}

} // namespace

namespace FoldImposition {

QString TwoSidedReminder(int foldType)
{
    QString side;
    switch (foldType) {
    case FoldHalfSide:
    case FoldHalfTop:
    case FoldNoteSide:
        side = QStringLiteral("short side (or Top Flip)");
        break;
    case FoldPostcard:
        side = QStringLiteral("long side (or Side Flip)");
        break;
    default:
        return QString();
    }
    return QStringLiteral("Please make sure that \"Two sided printing (or duplex printing)\" with \"") +
           side + QStringLiteral("\" feature is selected in your print setup.\nAre you ready to print?");
}

bool CrossesInnerBorder(const CQuindleDoc& doc)
{
    const CardRect inner = doc.InnerBorderRect();
    // Grows to take in each element, so it differs from the inner border at the end only if one
    // reached outside. With the border's left edge at 25, an element starting at 20 pulls it to
    // 20; one starting at 25 changes nothing.
    CardRect all = inner;
    for (const ElementPtr& e : doc.Elements()) {
        if (e->m_kind != Kind::Background)
            all = all.United(e->GetRect().Normalized());
    }
    return all != inner;
}

QString InnerBorderWarning()
{
    return QStringLiteral(
               "It seems that some of your design elements are very close to the printing borders,") +
           QStringLiteral(
               "\nthis may cause those elements to not print properly or may appear close to card folds.") +
           QStringLiteral(
               "\n\nIt is advisable that you put all your design elements inside the dotted area.") +
           QStringLiteral("\n\nDo you want to continue with printing or to print-preview?");
}

void PrepareCard(CQuindleDoc& doc)
{
    doc.PrepareForDrawing();
    if (doc.FoldType() == FoldQuarterSide)
        doc.ClearSelection();
}

void PrintPage(QPainter& painter, const CQuindleDoc& doc, int page, const PrinterOffsets& offsets,
               Device device)
{
    printPage(painter, doc, page, offsets, device);
}

} // namespace FoldImposition
