#pragma once

#include "platform/Settings.h"
#include "view/ViewMapping.h"

#include <QString>

class QPainter;

// What the design view draws around and over the page: the grid, the dotted
// inner border, the one-line note of the sheet to print on, and the black
// page outline. Nothing here snaps or moves an element.
namespace PageDecorations {

inline constexpr QRgb kInnerBorderColor = 0xFFC0C0C0;

struct Options
{
    GridSettings grid;
    bool innerBorder = true;
    int foldType = 0;
};

// "Sheet to use: 8.50 x 11.00", Fold: Quarter-fold Side-Flip" and the like.
QString SheetNote(int foldType, int sectionWidth, int sectionHeight);

// Draws the decorations on a painter whose device is the view's client area
// (one unit per pixel, origin at the client's top-left corner).
void Draw(QPainter& painter, const ViewMapping& mapping, const Options& options);

} // namespace PageDecorations
