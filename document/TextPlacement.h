#pragma once

#include "elements/CElement.h"

#include <QString>

class CQuindleDoc;

// Where a new text goes on a section and how large its box is: into the
// largest stretch of the page that nothing covers, in a box just large
// enough for its lines.
namespace TextPlacement {

// The page of a section less its inner border, in card units.
CardRect InsideBorder(const CQuindleDoc& doc);

// The largest rectangle inside the inner border that no element of the
// section covers (turned elements by their turned bounds, each kept
// kClearance units away); a background picture covers nothing. Empty when
// the section has no room left.
inline constexpr int kClearance = 10;
CardRect LargestFreeArea(const CQuindleDoc& doc, int section);

// How much of `box` the section's elements cover (each by its turned bounds
// widened by kClearance; a background picture covers nothing), in square
// card units, overlaps counted once per element.
qint64 CoveredArea(const CQuindleDoc& doc, int section, const CardRect& box);
// `box` moved, inside the inner border, to where the section's elements
// cover the least of it; among equals, the place nearest where it was.
CardRect LeastCovered(const CQuindleDoc& doc, int section, const CardRect& box);

// The section's text of the largest font (of the largest box among equals),
// or nullptr when the section has no text. Section 0 looks at every section;
// `textFacesOnly` passes over the texts in a script face.
ElementPtr LargestText(const CQuindleDoc& doc, int section, bool textFacesOnly = false);

// A box for `text` in `font` with the given alignments (0 near, 1 centre,
// 2 far) that shows every line whole, no wider than `area` and no wider
// than its longest line needs, placed in `area` by the horizontal alignment
// and centred in it vertically. A box taller than the area starts at the
// area's top and, where it can, ends inside `bounds`.
// An empty text's box is one line high and this wide (or the area's width).
inline constexpr int kEmptyWidth = 300;
CardRect FitText(const QString& text, const LogFont& font, int alignH, int alignV, const CardRect& area,
                 const CardRect& bounds);

} // namespace TextPlacement
