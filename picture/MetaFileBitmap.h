#pragma once

#include <QByteArray>
#include <QImage>

// The device-independent bitmaps that metafile records carry (a bitmap
// information header or the older core header, the colour table, the rows).
namespace MetaFileBitmap {

// Decodes one bitmap; a null picture when its header does not fit the bytes
// given, or it has more than `maxPixels` pixels.
QImage Decode(const QByteArray& dib, qint64 maxPixels);

} // namespace MetaFileBitmap
