#pragma once

#include <QImage>

// Reduces a picture to at most 256 colours for the GIF writer. Qt's own
// conversion to 8 bits uses a fixed palette; this one picks the palette from
// the picture.
//
// A picture with no more colours than asked keeps exactly its colours. Any
// other picture gets a palette by median cut (boxes of the colour histogram
// split where they hold the most error, each palette entry the mean of its
// box) and is mapped onto it with Floyd-Steinberg dithering, so areas keep
// their average colour.
class ColorQuantizer
{
public:
    // An 8-bit indexed picture of the same size whose colour table has at most
    // `maxColors` (2 to 256) opaque entries. The alpha channel is ignored. A
    // null picture gives a null picture.
    static QImage Quantize(const QImage& picture, int maxColors = 256);
};
