#pragma once

#include "elements/CElement.h"

#include <QList>
#include <QRgb>
#include <array>

class CQuindleDoc;

// What a card's file holds, copied so that it can be written on another
// thread while the card goes on changing: every element as its clone (a
// picture's clone shares its pixels, which Qt copies only when one side
// changes them), the section colours, the section size and the fold type.
struct CardSnapshot
{
    QList<ElementPtr> elements;
    std::array<QRgb, 4> background{};
    int sectionWidth = 0;
    int sectionHeight = 0;
    int foldType = 0;

    // Takes the copy; on the card's own thread.
    static CardSnapshot Of(const CQuindleDoc& doc);
};
