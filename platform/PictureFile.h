#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class CancelFlag;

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
// are allocated. (PNGs of 16 bits a channel, which Qt would decode to twice
// that, are decoded here to 32 bits, so the pixel budget holds for them too.)
inline constexpr qint64 kPixelBudget = qint64(1) << 27;
inline constexpr int kAllocationLimitMiB = int(kPixelBudget * 4 >> 20);
inline constexpr int kLongestSide = 32767;
// Files larger than this are not read at all.
inline constexpr qint64 kLargestFileBytes = qint64(1) << 30;

// A JPEG is stored in one or more scans, each a pass of the decoder over the
// whole picture: cameras write one, a progressive JPEG some ten, optimising
// programs a few dozen. A file that repeats a scan thousands of times keeps
// the decoder busy for minutes however small it is; one of more scans than
// this (the figure libjpeg-turbo's own fuzzers stop at) is refused before
// it is decoded.
inline constexpr int kMostJpegScans = 500;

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

// The scans of JPEG bytes, counted as far as kMostJpegScans + 1; 0 for bytes
// that are not a JPEG.
int JpegScans(const QByteArray& bytes);

// The size a picture's header announces, without decoding it; invalid when
// the bytes are not a picture Qt reads, or not one the program decodes (a
// JPEG of too many scans). A bitmap stored top row first announces a
// negative height; its size here is the picture's.
QSize AnnouncedSize(const QByteArray& bytes);

// Decodes a picture from bytes already in memory, within the budget. With a
// valid `scaledSize` the picture is decoded at that size (JPEG decodes
// straight to it, which is much faster and smaller for large photos). The
// decoder looks at `cancel` (when given) as it reads, and a cancelled decode
// gives a null picture.
// A picture decoded smaller keeps the print size its file gives.
QImage Decode(const QByteArray& bytes, QSize scaledSize = QSize(), const CancelFlag* cancel = nullptr);

// The resolution a picture's file gave it, in dots per inch across and
// down; (0, 0) when it gave none. Qt gives a picture whose file says nothing
// of its resolution (and one made in memory) the screen's, which tells
// nothing of the size it prints at.
QSizeF FileResolution(const QImage& picture);
// Gives `picture`, made from a picture of `from` pixels, the resolution
// that keeps the print size the original's file gave (nothing changes when
// it gave none).
void KeepPrintSize(QImage& picture, QSize from);

} // namespace PictureFile
