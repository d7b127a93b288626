#pragma once

#include <QImage>

class Archive;

// The pixels of a picture element as card files keep them: width and height,
// then every pixel row by row from the top, each as the bytes alpha, red,
// green, blue. Rows are read and written whole.
namespace PixelRecord {

void Write(Archive& ar, const QImage& picture);
// Reads a picture (ARGB32). `anyTransparent` (when given) tells whether a
// pixel had alpha 0. Throws ArchiveError when the stream cannot hold the
// pixels it announces, before allocating them.
QImage Read(Archive& ar, bool* anyTransparent = nullptr);

} // namespace PixelRecord
