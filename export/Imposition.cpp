/*
 * Answers where a card's sections go on the sheet from two constant tables, kTable for the folded
 * cards and kPostcard for everything else. PlacesOn walks the sections 1 to SectionCount, asks
 * PlaceOf for each and keeps those on the side wanted. No state is held, so the calls may come in
 * any order.
 */
#include "export/Imposition.h"

#include "document/CardLayout.h"

namespace Imposition {

namespace {

using T = Turn;

// The sections 1 to 4 of each fold type: the side, the copies, the turn.
struct Row
{
    int foldType;
    Place sections[4];
};

// Each row lists its sections in order, because PlaceOf takes section s from index s - 1:
// FoldHalfTop with section 4 gives side 0, one copy, Half.
constexpr Row kTable[] = {
    {FoldQuarterSide, {{0, 1, 1, T::None}, {0, 2, 1, T::Half}, {0, 3, 1, T::Half}, {0, 4, 1, T::None}}},
    {FoldQuarterTop, {{0, 1, 1, T::Half}, {0, 2, 1, T::None}, {0, 3, 1, T::None}, {0, 4, 1, T::None}}},
    {FoldHalfSide, {{0, 1, 1, T::None}, {1, 2, 1, T::None}, {1, 3, 1, T::None}, {0, 4, 1, T::None}}},
    {FoldHalfTop, {{0, 1, 1, T::None}, {1, 2, 1, T::None}, {1, 3, 1, T::None}, {0, 4, 1, T::Half}}},
    {FoldNoteSide, {{0, 1, 2, T::None}, {1, 2, 2, T::None}, {1, 3, 2, T::None}, {0, 4, 2, T::None}}},
    {FoldNoteTop,
     {{0, 1, 2, T::Quarter}, {1, 2, 2, T::Quarter}, {1, 3, 2, T::Quarter}, {0, 4, 2, T::Quarter}}},
};

// The postcard and any fold type not known: its two sides, a section each.
constexpr Place kPostcard[2] = {{0, 1, 1, T::None}, {1, 2, 1, T::None}};

} // namespace

int SideCount(int foldType)
{
    return foldType == FoldQuarterSide || foldType == FoldQuarterTop ? 1 : 2;
}

int SectionCount(int foldType)
{
    return foldType == FoldPostcard || !CardLayout::IsValidFoldType(foldType) ? 2 : 4;
}

int Degrees(Turn turn)
{
    switch (turn) {
    case Turn::Quarter:
        return 90;
    case Turn::Half:
        return 180;
    case Turn::None:
        break;
    }
    return 0;
}

Place PlaceOf(int foldType, int section)
{
    for (const Row& row : kTable) {
        if (row.foldType == foldType && section >= 1 && section <= 4)
            return row.sections[section - 1];
    }
    // A section outside 1 to 4 of a folded type ends up here too. Anything but 2 gives the front,
    // so the caller gets a usable Place for every input.
    if (section == 2)
        return kPostcard[1];
    return kPostcard[0];
}

QList<Place> PlacesOn(int foldType, int side)
{
    QList<Place> places;
    for (int s = 1; s <= SectionCount(foldType); ++s) {
        const Place place = PlaceOf(foldType, s);
        if (place.side == side)
            places.append(place);
    }
    return places;
}

} // namespace Imposition
