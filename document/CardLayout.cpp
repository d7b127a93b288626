/*
 * Converts between the sheet that goes into the printer and the section, one face of the folded
 * card, and refits a card when its layout changes. Sizes are whole hundredths of an inch, so 850
 * by 1100 is a Letter sheet. The fold type decides which sheet side is halved and whether the
 * sides swap; the same case split appears in both size conversions and in the section text, so the
 * three must change together. ApplyCardLayout uses the sheet-to-section conversion to rescale a
 * document's elements; the rest are lookups and text for dialogs.
 */
#include "document/CardLayout.h"

#include "document/CQuindleDoc.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kInch = QStringLiteral("\"");

// The fold type is the index into kFolds, so the rows must stay in the order of the fold
// constants. The two labels differ only in the capital F of the half-fold rows.
struct FoldInfo
{
    const char* newCardLabel;
    const char* sizeDialogLabel;
};

constexpr FoldInfo kFolds[CardLayout::kFoldTypeCount] = {
    {"Quarter-fold Side-flip", "Quarter-fold Side-flip"},
    {"Quarter-fold Top-flip", "Quarter-fold Top-flip"},
    {"Half-fold Side-flip", "Half-Fold Side-flip"},
    {"Half-fold Top-flip", "Half-Fold Top-flip"},
    {"Postcard No-Fold", "Postcard No-Fold"},
    {"NoteCard Side-flip (2 cards per sheet)", "NoteCard Side-flip (2 cards per sheet)"},
    {"NoteCard Top-flip (2 cards per sheet)", "NoteCard Top-flip (2 cards per sheet)"},
};

// Toward zero, held to the range of a card coordinate (an element far off
// the page, as a damaged file may leave one, must not overflow).
int truncToInt(float v)
{
    // Floats just below 2^31 lie 128 apart, so this is 2^31 - 128. Converting a float outside the
    // range of int is undefined in C++, hence the clamp before the cast.
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    return int(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

} // namespace

namespace CardLayout {

bool IsValidFoldType(int foldType)
{
    return foldType >= 0 && foldType < kFoldTypeCount;
}

QString FoldLabelNewCard(int foldType)
{
    return IsValidFoldType(foldType) ? QString::fromLatin1(kFolds[foldType].newCardLabel) : QString();
}

QString FoldLabelSizeDialog(int foldType)
{
    return IsValidFoldType(foldType) ? QString::fromLatin1(kFolds[foldType].sizeDialogLabel) : QString();
}

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. The numbers are hundredths of an inch: 210 mm is about 8.27 inches, stored as 827. The
// custom entry has no size of its own and holds 0 by 0.
const QList<PaperSize>& PaperSizes()
{
    // Every label ends in one blank.
    static const QList<PaperSize> sizes = {
        {QStringLiteral("Custom: Specify Your Own Paper Size "),
         QStringLiteral("Custom: Specify Your Own Paper Size "), 0, 0},
        {QStringLiteral("Avery# 3265, 3266, 3379, 8315, 8317 or Letter Size: 8.5 x 11") + kInch +
             QStringLiteral(" "),
         QStringLiteral("Letter Size Paper: 8.5 X 11") + kInch + QStringLiteral(" "), 850, 1100},
        {QStringLiteral("Legal Size Paper: 8.5 x 14") + kInch + QStringLiteral(" "),
         QStringLiteral("Legal Size Paper: 8.5 X 14") + kInch + QStringLiteral(" "), 850, 1400},
        {QStringLiteral("Executive Size Paper: 7.25   X 10.5") + kInch + QStringLiteral(" "),
         QStringLiteral("Executive Size Paper: 7.25   X 10.5") + kInch + QStringLiteral(" "), 725, 1050},
        {QStringLiteral("A4 Sheet: 210 x 297 mm "), QStringLiteral("A4 Sheet: 210 x 297 mm "), 827, 1169},
        {QStringLiteral("A5 Sheet: 148 x 210 mm "), QStringLiteral("A5 Sheet: 148 x 210 mm "), 582, 827},
        {QStringLiteral("B5 Sheet: 182 x 257 mm "), QStringLiteral("B5 Sheet: 182 x 257 mm "), 717, 1012},
        {QStringLiteral("A6 Card (half-fold): 148.5 x 210 mm "),
         QStringLiteral("A6 Card (half-fold): 148.5 x 210 mm "), 585, 827},
        {QStringLiteral("Hagaki Card (half-fold): 148 x 200 mm "),
         QStringLiteral("Hagaki Card (half-fold): 148 x 200 mm "), 583, 787},
        {QStringLiteral("Other Sheet1 (half-fold 5x7): 7 x 10") + kInch + QStringLiteral(" "),
         QStringLiteral("Other Sheet1 (half-fold 5x7): 7 x 10") + kInch + QStringLiteral(" "), 700, 1000},
        {QStringLiteral("Other Sheet2 (half-fold 4x6): 6 x 8") + kInch + QStringLiteral(" "),
         QStringLiteral("Other Sheet2 (half-fold 4x6): 6 x 8") + kInch + QStringLiteral(" "), 600, 800},
    };
    return sizes;
}

bool IsValidCustomSheet(int width, int height)
{
    return width >= kSmallestCustomSheet && width <= kLargestCustomSheet && height >= kSmallestCustomSheet &&
           height <= kLargestCustomSheet;
}

int SectionCount(int foldType)
{
    return foldType == FoldPostcard ? 2 : 4;
}

// Sections count from 1, and any number outside 1 to 4 gives an empty name. A postcard's back is
// section 2, while a folded card's is section 4.
QString SectionName(int foldType, int section)
{
    switch (section) {
    case 1:
        return QStringLiteral("Front");
    case 2:
        return foldType == FoldPostcard ? QStringLiteral("Back") : QStringLiteral("Inside 1");
    case 3:
        return QStringLiteral("Inside 2");
    case 4:
        return QStringLiteral("Back");
    default:
        return QString();
    }
}

// A Letter sheet, 850 by 1100, gives 425 by 550 for a quarter side fold, 550 by 425 for a quarter
// top fold and 550 by 850 for a half side fold. Integer division drops an odd hundredth. A
// postcard takes the default branch, where the section is the whole sheet.
QSize SectionSizeFromSheet(int foldType, int w, int h)
{
    switch (foldType) {
    case FoldQuarterSide:
    case FoldNoteSide:
        return QSize(w / 2, h / 2);
    case FoldQuarterTop:
    case FoldNoteTop:
        return QSize(h / 2, w / 2);
    case FoldHalfSide:
        return QSize(h / 2, w);
    case FoldHalfTop:
        return QSize(w, h / 2);
    default:
        return QSize(w, h);
    }
}

// Undoes SectionSizeFromSheet, except for a hundredth lost in halving: a width of 827 becomes a
// section of 413, which comes back as 826.
QSize SheetSizeFromSection(int foldType, int w, int h)
{
    switch (foldType) {
    case FoldQuarterSide:
    case FoldNoteSide:
        return QSize(2 * w, 2 * h);
    case FoldQuarterTop:
    case FoldNoteTop:
        return QSize(2 * h, 2 * w);
    case FoldHalfSide:
        return QSize(h, 2 * w);
    case FoldHalfTop:
        return QSize(w, 2 * h);
    default:
        return QSize(w, h);
    }
}

// Takes inches, not hundredths: 8.5 and 11 give "8.50 x 11.00 inch (or 21.59 x 27.94 cm)".
QString FormatLayoutSize(float widthInches, float heightInches)
{
    // Centimetres in single precision, as the dialogs always showed them.
    const float cmPerInch = 2.54f;
    const float wcm = widthInches * cmPerInch;
    const float hcm = heightInches * cmPerInch;
    return QString::asprintf("%2.2f x %2.2f inch (or %2.2f x %2.2f cm)", double(widthInches),
                             double(heightInches), double(wcm), double(hcm));
}

QString SheetSizeText(int sheetWidth, int sheetHeight)
{
    return QStringLiteral("Sheet to feed to printer = ") +
           FormatLayoutSize(float(sheetWidth) / 100.0f, float(sheetHeight) / 100.0f);
}

// Halves in floating point rather than calling SectionSizeFromSheet, which would drop the odd
// hundredth: a sheet side of 827 is halved to 4.135 inches here, not 4.13.
QString SectionSizeText(int foldType, int sheetWidth, int sheetHeight)
{
    const float w = float(sheetWidth) / 100.0f;
    const float h = float(sheetHeight) / 100.0f;
    float sw = w, sh = h;
    switch (foldType) {
    case FoldQuarterSide:
    case FoldNoteSide:
        sw = w / 2;
        sh = h / 2;
        break;
    case FoldQuarterTop:
    case FoldNoteTop:
        sw = h / 2;
        sh = w / 2;
        break;
    case FoldHalfSide:
        sw = h / 2;
        sh = w;
        break;
    case FoldHalfTop:
        sw = w;
        sh = h / 2;
        break;
    default:
        break;
    }
    return QStringLiteral("Size of each section = ") + FormatLayoutSize(sw, sh);
}

void ApplyCardLayout(CQuindleDoc& doc, int foldType, int sheetWidth, int sheetHeight)
{
    // The old size must be read before SetSectionSize replaces it, since the scale factors are the
    // ratio of new to old.
    const int oldWidth = doc.SectionWidth();
    const int oldHeight = doc.SectionHeight();
    const int oldFold = doc.FoldType();

    const QSize section = SectionSizeFromSheet(foldType, sheetWidth, sheetHeight);
    doc.SetSectionSize(section.width(), section.height());

    // A card always has a section size; should one ever lack it, its
    // elements stay where they are rather than fly off to infinity.
    const float sx = oldWidth > 0 ? float(section.width()) / float(oldWidth) : 1.0f;
    const float sy = oldHeight > 0 ? float(section.height()) / float(oldHeight) : 1.0f;
    const float origin = float(CQuindleDoc::kPageMargin);
    // Scaling is measured from the page margin, so a point on the margin stays put. When a Letter
    // card goes from quarter side fold to half top fold, the section width grows from 425 to 850,
    // and a point 100 right of the margin lands 200 right of it. The two axes scale separately, so
    // proportions can change.
    auto mapX = [&](int x) { return truncToInt(origin + (float(x) - origin) * sx); };
    auto mapY = [&](int y) { return truncToInt(origin + (float(y) - origin) * sy); };
    for (const ElementPtr& e : doc.Elements()) {
        const CardRect r = e->GetRect();
        e->MoveTo(CardRect(mapX(r.left), mapY(r.top), mapX(r.right), mapY(r.bottom)));
    }

    // A postcard has no inside, so the folded card's back moves from section 4 to 2 and the
    // elements of sections 2 and 3 are dropped. The test of the old fold matters: on a card that
    // is a postcard already, section 2 is the back, and this step would delete it.
    if (foldType == FoldPostcard && oldFold != FoldPostcard) {
        QList<ElementPtr> inside;
        for (const ElementPtr& e : doc.Elements()) {
            if (e->m_section == 4)
                e->m_section = 2;
            else if (e->m_section == 2 || e->m_section == 3)
                inside.append(e);
        }
        // Removal waits until the loop above has ended, so the element list does not change while
        // it is being walked.
        for (const ElementPtr& e : inside)
            doc.RemoveElement(e);
    }
    doc.SetFoldType(foldType);
}

} // namespace CardLayout
