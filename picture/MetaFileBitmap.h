#pragma once

#include <QByteArray>
#include <QImage>

class CancelFlag;

// The device-independent bitmaps that metafile records carry (a bitmap
// information header or the older core header, the colour table, the rows).
namespace MetaFileBitmap {

// Decodes one bitmap; a null picture when its header does not fit the bytes
// given, it has more than `maxPixels` pixels or `cancel` is set on the way.
QImage Decode(const QByteArray& dib, qint64 maxPixels, const CancelFlag* cancel = nullptr);

} // namespace MetaFileBitmap
