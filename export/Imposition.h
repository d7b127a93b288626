#pragma once

#include <QList>

// What printing a card and exporting its sheets share: the sides of the
// sheet a fold type fills, which sections go on each side, how often and
// how each is turned there. Printing (FoldImposition) and the exported
// sheets (SectionRenderer, SheetBands, the vector PDF) both take these from
// here; each then works out its own coordinates (printing turns the
// elements onto upright paper, the exports turn pictures on a sheet that
// may lie on its side).
namespace Imposition {

// Sides of the sheet: one for the quarter folds, two for every other fold
// type (outside and inside, or the postcard's front and back).
int SideCount(int foldType);

// Sections of a fold type: two for the postcard (and a fold type not
// known), four for the others.
int SectionCount(int foldType);

// How a section is turned on the exported sheet, clockwise.
enum class Turn
{
    None,
    Quarter, // a quarter turn clockwise
    Half,
};
int Degrees(Turn turn);

// One section's place on a side: the note cards put every section twice.
struct Place
{
    int side = 0; // 0 or 1
    int section = 1;
    int copies = 1;
    Turn turn = Turn::None;
};

// Where `section` goes, for a section a fold type has.
Place PlaceOf(int foldType, int section);
// The sections on `side`, in section order.
QList<Place> PlacesOn(int foldType, int side);

} // namespace Imposition
