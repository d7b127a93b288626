#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

struct SourceEntry;

// The ornaments drawn with a greeting's lettering, as one filled shape laid
// out round the text's bounds and scaled to its font size:
//   swash   a tapered stroke under the text
//   swirls  curls to both sides of a small diamond under the text
//   hearts  a heart on either side
//   stars   a cluster of stars at the upper right and a smaller one at the lower left
//   laurel  two sprigs of leaves curving up from under the text
//   dots    a row of dots under the text, largest in the middle
//   rule    thin lines to both sides of a diamond, under the text
//   none    nothing
namespace Flourish {

// Throws SourceError (through `entry`) for an unknown kind.
QPainterPath Shape(const QString& kind, const QRectF& text, double fontSize, const SourceEntry& entry);

} // namespace Flourish
