#pragma once

#include <QByteArray>
#include <QSize>

// Small writers of picture files that lie, or that cost far more to decode
// than their size suggests, made in the tests rather than kept as files.
namespace HostilePictures {

// A PNG of `size` whose every pixel is `pixel` (its bytes as the rows store
// them: 3 for RGB at 8 bits, 6 for RGB at 16 bits, ...), of `bitDepth` and
// PNG colour type `colorType`: a picture of a hundred million pixels in a
// megabyte or two (deflated for speed; zlib's tightest takes some 400 KB
// and four times as long).
QByteArray UniformPng(QSize size, int bitDepth, int colorType, const QByteArray& pixel);

// A GIF whose logical screen is `screen` and whose one frame is 1 x 1:
// Qt announces the frame and decodes the screen.
QByteArray GifWithScreen(QSize screen);

// A 24-bit bitmap stored top row first (a negative height), every pixel
// 0xRRGGBB.
QByteArray TopDownBmp(QSize size, quint32 rgb);

// A progressive JPEG of a small picture whose last scan is repeated until
// the file holds `scans` scans.
QByteArray JpegWithScans(int scans);

} // namespace HostilePictures
