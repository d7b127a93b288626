#pragma once

#include <QImage>
#include <QList>

class CQuindleDoc;

// Renders a card's sections into pictures at a resolution factor k
// (dots per inch / 100): a section of W x H card units becomes a
// trunc(W k) x trunc(H k) picture, filled with the section's colour, its
// elements drawn in card order with the section's top-left page corner on
// the picture's corner. Every picture carries its resolution (k x 100 dots
// per inch) for the formats that record one.
namespace SectionRenderer {

// One section, upright, as a 24-bit RGB picture.
QImage RenderSection(const CQuindleDoc& doc, int section, float k);

// Sections 1..count, each rendered on a core of its own where the machine
// has them (sections are independent: no element lies on two).
QList<QImage> RenderSections(const CQuindleDoc& doc, int count, float k);

// The printable sheets of the card, each section turned and placed as the
// fold type needs: one sheet for the quarter folds, two for the others.
QList<QImage> RenderSheets(const CQuindleDoc& doc, float k);

// The pixel size of each sheet of a fold type.
QSize SheetSize(int foldType, int sectionWidth, int sectionHeight, float k);

} // namespace SectionRenderer
