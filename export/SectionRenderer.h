#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>

class CQuindleDoc;

// Renders a card's sections into pictures at a resolution factor k
// (dots per inch / 100): a section of W x H card units becomes a
// trunc(W k) x trunc(H k) picture, filled with the section's colour, its
// elements drawn in card order with the section's top-left page corner on
// the picture's corner. The card is only read: whoever renders it brings it
// up to date for drawing first (CQuindleDoc::PrepareForDrawing). Sections
// and sheets carry their resolution (k x 100 dots per inch) for the formats
// that record one.
namespace SectionRenderer {

// One section, upright, as a 24-bit RGB picture.
QImage RenderSection(const CQuindleDoc& doc, int section, float k);
// The pixel size of a section's picture.
QSize SectionPixels(const CQuindleDoc& doc, float k);
// The pixels `part` of the section's picture, exactly as they are in the
// whole picture.
QImage RenderSectionPart(const CQuindleDoc& doc, int section, float k, const QRect& part);

// Sections 1..count, each rendered on a thread of the pool where the
// machine has them (sections are independent: no element lies on two).
QList<QImage> RenderSections(const CQuindleDoc& doc, int count, float k);

// Where a section's picture goes on a printable sheet, and how it is turned
// there (clockwise).
struct Put
{
    int sheet;  // 0 or 1
    QPointF at; // pixels
    int turn;   // 0, 90 or 180
};
// The places of `section` on the sheets of a fold type, for sections of
// W x H card units at factor k: one, or two for the note cards (the sheet
// and the turn are Imposition's).
QList<Put> Puts(int foldType, int section, int W, int H, float k);

// The printable sheets of the card, each section turned and placed as the
// fold type needs: one sheet for the quarter folds, two for the others.
QList<QImage> RenderSheets(const CQuindleDoc& doc, float k);
// Sheet `sheet` (0 or 1) alone, put together from its bands.
QImage RenderSheet(const CQuindleDoc& doc, int sheet, float k);

// Records the resolution of a picture rendered at factor k.
void SetResolution(QImage& image, float k);

// The pixel size of each sheet of a fold type.
QSize SheetSize(int foldType, int sectionWidth, int sectionHeight, float k);

} // namespace SectionRenderer
