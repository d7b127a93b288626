#include "elements/PixelRecord.h"

#include "platform/Archive.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

// In memory a pixel is the 32-bit value 0xAARRGGBB; the file holds its bytes
// in that order, which is the value in big-endian byte order. (A plain loop:
// the compiler turns it into vector shuffles, which Qt's array form is not.)
void toFileOrder(const uchar* in, int count, char* out)
{
    const auto* src = reinterpret_cast<const quint32*>(in);
    auto* dst = reinterpret_cast<quint32*>(out);
    for (int x = 0; x < count; ++x)
        dst[x] = qToBigEndian(src[x]);
}

// Turns a row read from the file into pixels in place; true when one of
// them has alpha 0.
bool fromFileOrder(uchar* line, int count)
{
    auto* px = reinterpret_cast<quint32*>(line);
    quint32 anyClear = 0;
    for (int x = 0; x < count; ++x) {
        const quint32 v = qFromBigEndian(px[x]);
        anyClear |= quint32(v < 0x01000000u);
        px[x] = v;
    }
    return anyClear != 0;
}

} // namespace

namespace PixelRecord {

void Write(Archive& ar, const QImage& picture)
{
    const QImage image =
        picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.isNull() ? 0 : image.width();
    const int h = image.isNull() ? 0 : image.height();
    ar.WriteInt(w);
    ar.WriteInt(h);
    if (w == 0 || h == 0)
        return;
    // Rows go out in blocks of about a megabyte: large enough that the
    // archive hands them to the device without copying them again.
    const qsizetype rowBytes = qsizetype(w) * 4;
    const int rowsPerBlock = int(std::clamp<qsizetype>(kBlockBytes / rowBytes, 1, h));
    QByteArray block(rowBytes * rowsPerBlock, Qt::Uninitialized);
    for (int y = 0; y < h; y += rowsPerBlock) {
        const int rows = std::min(rowsPerBlock, h - y);
        for (int i = 0; i < rows; ++i)
            toFileOrder(image.constScanLine(y + i), w, block.data() + i * rowBytes);
        ar.WriteRaw(block.constData(), rows * rowBytes);
    }
}

QImage Read(Archive& ar, bool* anyTransparent)
{
    const qint32 w = ar.ReadInt();
    const qint32 h = ar.ReadInt();
    if (w < 0 || h < 0)
        throw ArchiveError("negative picture size");
    if (anyTransparent)
        *anyTransparent = false;
    if (w == 0 || h == 0)
        return QImage();
    // w * h fits 64 bits for any two 32-bit sizes; times 4 it may not.
    if (qint64(w) * qint64(h) > ar.Remaining() / 4)
        throw ArchiveError("picture larger than the stream");
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        throw ArchiveError("picture too large");
    bool transparent = false;
    const qsizetype rowBytes = qsizetype(w) * 4;
    if (image.bytesPerLine() == rowBytes) {
        // The rows lie back to back: read them straight into the picture.
        ar.ReadRaw(reinterpret_cast<char*>(image.bits()), rowBytes * h);
        for (int y = 0; y < h; ++y)
            transparent |= fromFileOrder(image.scanLine(y), w);
    } else {
        for (int y = 0; y < h; ++y) {
            uchar* line = image.scanLine(y);
            ar.ReadRaw(reinterpret_cast<char*>(line), rowBytes);
            transparent |= fromFileOrder(line, w);
        }
    }
    if (anyTransparent)
        *anyTransparent = transparent;
    return image;
}

} // namespace PixelRecord
