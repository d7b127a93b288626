#pragma once

#include "elements/CElement.h"

#include <QList>

class CQuindleDoc;

// Which element a click on the page means. The topmost element under the
// point wins at once when it is filled; unfilled ones (lines) compete with
// what lies below by area, smaller wins, against a notional 550 x 850 start:
// so a thin line over a photo is easy to pick, and a huge unfilled frame
// never swallows a click meant for what is inside it.
namespace SelectionRules {

inline constexpr int kStartWidth = 550;
inline constexpr int kStartHeight = 850;

// The element a left click picks: current section only, background
// pictures skipped, the point inside the plain rectangle.
ElementPtr PickByClick(const CQuindleDoc& doc, QPoint card);
// The element under a right click or a double-click: the same contest over
// the elements of the current section whose hit test and plain rectangle
// both hold the point; background pictures take part.
ElementPtr PickUnderPoint(const CQuindleDoc& doc, QPoint card);
// The elements of the current section lying wholly inside the band, in the
// card's order.
QList<ElementPtr> InBand(const CQuindleDoc& doc, const CardRect& band);

} // namespace SelectionRules
