#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class CancelFlag;

// PNG pictures of 16 bits a channel. Qt decodes them to 8 bytes a pixel
// (and its allocation limit counts them so), while the program keeps every
// picture as 4-byte ARGB: these are decoded row by row straight into that,
// the channels scaled to 8 bits, so they take what any other picture of
// their size takes.
namespace Png16 {

// True for PNG bytes of 16 bits a channel; `size` is then the picture's
// size, as its header gives it (libpng holds the rows to it).
bool IsPng16(const QByteArray& bytes, QSize* size);

// Decodes such a PNG into a new ARGB32 picture (not premultiplied); null
// when the bytes are damaged, the picture cannot be allocated or `cancel`
// is set on the way. Whoever calls it has checked the size.
QImage Decode(const QByteArray& bytes, const CancelFlag* cancel);

} // namespace Png16
