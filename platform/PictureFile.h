#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Loads a picture file of any format Qt reads (BMP, JPEG, PNG, GIF, TIFF,
// ...). The file is read whole into memory and closed at once, so it is never
// held open while the picture lives. Returns a null image when the file
// cannot be read or decoded, or when it announces a picture larger than the
// program takes. The result is 32-bit ARGB, not premultiplied.
QImage LoadPictureFile(const QString& path);

namespace PictureFile {

// The decoding budget. Every picture the program decodes (files, the
// clipboard, pictures inside metafiles) may have at most kPixelBudget pixels
// (128 Mi pixels: 512 MiB as 32-bit ARGB). That covers the largest phone and
// camera photos (108 megapixels) with room to spare, while a card needs a
// small part of it: a whole Letter sheet printed at 300 DPI is 8.4 megapixels.
// Qt's own decoders are held to the same figure (kAllocationLimitMiB), so a
// small file that claims an enormous picture is refused before its pixels
// are allocated.
inline constexpr qint64 kPixelBudget = qint64(1) << 27;
inline constexpr int kAllocationLimitMiB = int(kPixelBudget * 4 >> 20);
inline constexpr int kLongestSide = 32767;
// Files larger than this are not read at all.
inline constexpr qint64 kLargestFileBytes = qint64(1) << 30;

// Holds Qt's decoders (QImageReader, and through it the clipboard and
// QPixmap loading) to the budget. The program calls it at start; every
// decode here calls it again, since the limit is one value for the process.
void InstallDecodeBudget();

// True when a picture of `size` fits the budget (both sides at most
// kLongestSide, at most kPixelBudget pixels).
bool WithinBudget(QSize size);

// Reads a whole file into `bytes` (false when it cannot be read, is empty or
// is larger than kLargestFileBytes; a pipe or a device is never waited for or
// read); the file is closed on return.
bool ReadWholeFile(const QString& path, QByteArray* bytes);

// The size a picture's header announces, without decoding it; invalid when
// the bytes are not a picture Qt reads.
QSize AnnouncedSize(const QByteArray& bytes);

// Decodes a picture from bytes already in memory, within the budget. With a
// valid `scaledSize` the picture is decoded at that size (JPEG decodes
// straight to it, which is much faster and smaller for large photos).
QImage Decode(const QByteArray& bytes, QSize scaledSize = QSize());

} // namespace PictureFile
