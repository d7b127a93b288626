#pragma once

#include <QImage>
#include <QString>

// Loads a picture file of any format Qt reads (BMP, JPEG, PNG, GIF, TIFF,
// ...). The file is read whole into memory and closed at once, so it is never
// held open while the picture lives. Returns a null image when the file
// cannot be read or decoded, or when it announces a picture larger than the
// program takes. The result is 32-bit ARGB, not premultiplied.
QImage LoadPictureFile(const QString& path);

namespace PictureFile {

// The most memory one decoded picture may take, and the longest side a
// picture may have, whatever its file claims.
inline constexpr int kAllocationLimitMiB = 1024;
inline constexpr int kLongestSide = 32767;
// Files larger than this are not read at all.
inline constexpr qint64 kLargestFileBytes = qint64(1) << 30;

// Decodes a picture from bytes already in memory, with the same limits.
QImage Decode(const QByteArray& bytes);

} // namespace PictureFile
