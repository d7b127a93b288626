#pragma once

#include <QList>
#include <QSize>
#include <QString>

class CQuindleDoc;

// Fold types: how the printed sheet is folded into the card. The codes are
// stored in card files.
enum FoldType : int
{
    FoldQuarterSide = 0,
    FoldQuarterTop = 1,
    FoldHalfSide = 2,
    FoldHalfTop = 3,
    FoldPostcard = 4,
    FoldNoteSide = 5,
    FoldNoteTop = 6,
};

// A sheet the new-card and size dialogs offer. Entry 0 is the custom size the
// user types; the others are fixed sizes in card units.
struct PaperSize
{
    QString newCardLabel;    // as the new-card dialog lists it
    QString sizeDialogLabel; // as the size dialog lists it
    int width;
    int height;
};

// The card layouts: fold types, sheets, and the rules between a sheet and
// the size of a card's sections.
namespace CardLayout {

inline constexpr int kFoldTypeCount = 7;
inline constexpr int kSmallestCustomSheet = 100; // card units: 1 inch
inline constexpr int kLargestCustomSheet = 2500; // 25 inches
// The sections those sheets give: half the smallest, all of the largest.
inline constexpr int kSmallestSection = kSmallestCustomSheet / 2;
inline constexpr int kLargestSection = kLargestCustomSheet;
inline const QString kCustomSheetMessage =
    QStringLiteral("Please enter page width and height between 1 and 25 inch (2.5cm and 63.5cm)");

bool IsValidFoldType(int foldType);
QString FoldLabelNewCard(int foldType);
QString FoldLabelSizeDialog(int foldType);

// The sheets, in the order the dialogs list them.
const QList<PaperSize>& PaperSizes();
// A typed sheet is accepted when both sides are 1 to 25 inches.
bool IsValidCustomSheet(int width, int height);

// Four sections, or two for the postcard.
int SectionCount(int foldType);
// "Front", "Inside 1", "Inside 2", "Back"; a postcard's section 2 is "Back".
// Empty for a section the fold type does not have names for (0 or above 4).
QString SectionName(int foldType, int section);

QSize SectionSizeFromSheet(int foldType, int sheetWidth, int sheetHeight);
QSize SheetSizeFromSection(int foldType, int sectionWidth, int sectionHeight);

// "%2.2f x %2.2f inch (or %2.2f x %2.2f cm)" of a size in inches.
QString FormatLayoutSize(float widthInches, float heightInches);
// The two lines the dialogs show for a fold type and a sheet (card units).
QString SheetSizeText(int sheetWidth, int sheetHeight);
QString SectionSizeText(int foldType, int sheetWidth, int sheetHeight);

// Puts a new layout on the card: the new section size, every element's
// rectangle scaled about the page corner (50, 50), and, when a folded card
// becomes a postcard, its inside pages folded away (the back becomes
// section 2, the inside sections are removed). The sheet must already have
// passed the custom-size check.
void ApplyCardLayout(CQuindleDoc& doc, int foldType, int sheetWidth, int sheetHeight);

} // namespace CardLayout
