#pragma once

#include <QImage>
#include <QList>
#include <QPolygon>

// Draws the torn, saw, sharktooth and wave edges on an opaque copy of a
// picture (RGB32, the "device bitmap"): the shape of the effect is cut out of
// each selected side and filled with the back colour, or, with the shadow
// flag, the cut parts show a soft shadow that the kept picture casts into
// them. Made for one call.
class CCommonLib
{
public:
    struct Shadow
    {
        bool on = false;
        quint32 color = 0x006F6F6F; // grey 111
        int offsetX = 5;
        int offsetY = 5;
        int blurType = 2; // a 5 x 5 box
    };

    // Cuts the edges of effect `code` (2027 to 2030), `size` deep, into the
    // selected `sides` (Side bits). Does nothing unless size + 5 is less than
    // the width, and leaves the bitmap as it was on any failure. The bitmap
    // keeps its size.
    void DrawEdges(QImage& device, int code, int size, int sides, quint32 backColor, const Shadow& shadow);

    // The polygons of an effect's cut, side by side (see EdgeShapes).
    static QList<QPolygon> ShapesFor(int code, int width, int height, int size, int sides);
};
