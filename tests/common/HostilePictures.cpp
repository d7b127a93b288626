/*
 * Puts together PNG, GIF, BMP and JPEG files in memory and returns their bytes. The first three
 * are written field by field with the byte order helpers, big-endian for PNG and little-endian for
 * the other two; the JPEG comes from Qt's writer and is then lengthened. Arguments are not
 * checked, so the caller has to pass sizes and pixel bytes that fit the format.
 */
#include "HostilePictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <zlib.h>

namespace HostilePictures {

namespace {

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    // The checksum covers the type and the data but not the length, and the length counts the data
    // alone: an empty IEND has length 0 and takes 12 bytes in all.
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return be32(quint32(data.size())) + typed + be32(quint32(crc));
}

// Where the segment with marker `marker` that comes last in `jpeg` starts.
qsizetype lastSegment(const QByteArray& jpeg, uchar marker)
{
    // Coded scan data cannot hold a marker by chance, as JPEG puts a zero byte after a 0xFF that
    // belongs to the data. The result is -1 when the marker is not found.
    const char m[2] = {char(0xFF), char(marker)};
    return jpeg.lastIndexOf(QByteArray(m, 2));
}

} // namespace

QByteArray UniformPng(QSize size, int bitDepth, int colorType, const QByteArray& pixel)
{
    QByteArray row(1, '\0'); // no filter
    for (int x = 0; x < size.width(); ++x)
        row += pixel;
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray data;
    QByteArray out(1 << 16, '\0');
    // The same row buffer is fed in for each line, so the raw picture is never held in memory.
    // Only the last row passes Z_FINISH, which ends the stream.
    for (int y = 0; y < size.height(); ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means that more may be waiting, so deflate() runs again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            data.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    const QByteArray header = be32(quint32(size.width())) + be32(quint32(size.height())) + char(bitDepth) +
                              char(colorType) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) +
           chunk("IEND", QByteArray());
}

// Each side is cut to 16 bits, so 65535 is the largest; 65536 would be written as 0.
QByteArray GifWithScreen(QSize screen)
{
    // The screen, no colour table of its own; one frame of 1 x 1 with a
    // colour table of two entries, its one pixel coded in LZW of 2 bits.
    return QByteArray("GIF89a") + le16(quint16(screen.width())) + le16(quint16(screen.height())) +
           QByteArray("\x00\x00\x00", 3) + QByteArray(",") + le16(0) + le16(0) + le16(1) + le16(1) +
           QByteArray("\x80\x00\x00\x00\xff\xff\xff", 7) + QByteArray("\x02\x02\x44\x01\x00;", 6);
}

QByteArray TopDownBmp(QSize size, quint32 rgb)
{
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3)
    // & ~3 = 16.
    const int stride = (size.width() * 3 + 3) & ~3;
    QByteArray row(stride, '\0');
    for (int x = 0; x < size.width(); ++x) {
        // Blue is stored first, then green, then red: 0x112233 becomes 33 22 11.
        row[3 * x] = char(rgb & 0xFF);
        row[3 * x + 1] = char((rgb >> 8) & 0xFF);
        row[3 * x + 2] = char((rgb >> 16) & 0xFF);
    }
    const quint32 pixelBytes = quint32(stride) * quint32(size.height());
    QByteArray file = QByteArray("BM") + le32(14 + 40 + pixelBytes) + le32(0) + le32(14 + 40);
    file += le32(40) + le32(quint32(size.width())) + le32(quint32(-size.height())) + le16(1) + le16(24) +
            le32(0) + le32(pixelBytes) + le32(2835) + le32(2835) + le32(0) + le32(0);
    file.reserve(file.size() + pixelBytes);
    for (int y = 0; y < size.height(); ++y)
        file += row;
    return file;
}

QByteArray JpegWithScans(int scans)
{
    // The factors below keep each channel within 255 even at the far corner: 63 * 4 = 252, 47 * 5
    // = 235 and (63 + 47) * 2 = 220.
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    QByteArray jpeg = buffer.data();
    const qsizetype lastScan = lastSegment(jpeg, 0xDA);
    const qsizetype end = lastSegment(jpeg, 0xD9);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    int have = 0;
    for (qsizetype at = jpeg.indexOf("\xff\xda"); at >= 0; at = jpeg.indexOf("\xff\xda", at + 2))
        ++have;
    QByteArray repeated;
    // With 10 scans present and 100 wanted, 90 copies go in before the end marker; when there are
    // enough already, the file stays unchanged.
    for (int i = have; i < scans; ++i)
        repeated += scan;
    return jpeg.left(end) + repeated + jpeg.mid(end);
}

} // namespace HostilePictures
