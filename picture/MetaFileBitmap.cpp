/*
 * Turns a device-independent bitmap from a metafile record into a QImage. Decode reads the header
 * fields, refuses sizes, depths and colour tables that do not fit, works out where the rows begin,
 * and passes the bytes to PictureFile::Decode with a 14-byte BMP file header in front.
 */
#include "picture/MetaFileBitmap.h"

#include "platform/PictureFile.h"

#include <QtEndian>

namespace MetaFileBitmap {

namespace {

constexpr int kCoreHeader = 12;
constexpr int kInfoHeader = 40;
constexpr quint32 kBitFields = 3;

} // namespace

QImage Decode(const QByteArray& dib, qint64 maxPixels, const CancelFlag* cancel)
{
    // The bitmap is given to Qt's BMP reader behind a file header of our
    // own; the header's sizes are checked here first, so the reader never
    // sees a picture larger than allowed.
    if (dib.size() < 4 || maxPixels <= 0)
        return QImage();
    const char* d = dib.constData();
    const quint32 headerSize = qFromLittleEndian<quint32>(d);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0, colorsUsed = 0;
    int entryBytes = 4;
    if (headerSize == kCoreHeader && dib.size() >= kCoreHeader) {
        width = qFromLittleEndian<quint16>(d + 4);
        height = qFromLittleEndian<quint16>(d + 6);
        bits = qFromLittleEndian<quint16>(d + 10);
        entryBytes = 3;
    } else if (headerSize >= kInfoHeader && headerSize <= 124 && dib.size() >= qsizetype(headerSize)) {
        width = qFromLittleEndian<qint32>(d + 4);
        // A negative height marks rows stored top down. Widening to 64 bits before std::abs makes
        // room for the lowest 32-bit value.
        height = std::abs(qint64(qFromLittleEndian<qint32>(d + 8)));
        bits = qFromLittleEndian<quint16>(d + 14);
        compression = qFromLittleEndian<quint32>(d + 16);
        colorsUsed = qFromLittleEndian<quint32>(d + 32);
    } else {
        return QImage();
    }
    if (width <= 0 || height <= 0 || width * height > maxPixels ||
        !PictureFile::WithinBudget(
            QSize(int(std::min<qint64>(width, 1 << 30)), int(std::min<qint64>(height, 1 << 30)))))
        return QImage();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QImage();
    qint64 colors = 0;
    // A count of zero, or one too large for the depth, means a full table: at 8 bits with 4-byte
    // entries 1024 bytes, so the rows begin at 40 + 1024 = 1064.
    if (bits <= 8)
        colors = colorsUsed != 0 && colorsUsed <= (1u << bits) ? colorsUsed : (1u << bits);
    qint64 table = colors * entryBytes;
    // Three 4-byte channel masks follow the 40-byte header; longer headers contain theirs.
    if (compression == kBitFields && headerSize == kInfoHeader)
        table += 12;
    const qint64 pixelsAt = qint64(headerSize) + table;
    if (pixelsAt > dib.size())
        return QImage();
    QByteArray file("BM");
    // resize leaves the added bytes unset, so each header field is written below, even the zero
    // one.
    file.resize(14);
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(0, file.data() + 6);
    qToLittleEndian<quint32>(quint32(14 + pixelsAt), file.data() + 10);
    file += dib;
    return PictureFile::Decode(file, QSize(), cancel);
}

} // namespace MetaFileBitmap
