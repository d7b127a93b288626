#include "elements/PixelRecord.h"

#include "platform/Archive.h"

#include <QByteArray>

namespace PixelRecord {

void Write(Archive& ar, const QImage& picture)
{
    const QImage image =
        picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.isNull() ? 0 : image.width();
    const int h = image.isNull() ? 0 : image.height();
    ar.WriteInt(w);
    ar.WriteInt(h);
    QByteArray row(qsizetype(w) * 4, Qt::Uninitialized);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* out = row.data();
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x];
            *out++ = char(qAlpha(p));
            *out++ = char(qRed(p));
            *out++ = char(qGreen(p));
            *out++ = char(qBlue(p));
        }
        ar.WriteRaw(row.constData(), row.size());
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
    QByteArray row(qsizetype(w) * 4, Qt::Uninitialized);
    bool transparent = false;
    for (int y = 0; y < h; ++y) {
        ar.ReadRaw(row.data(), row.size());
        const auto* in = reinterpret_cast<const uchar*>(row.constData());
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x, in += 4) {
            dst[x] = qRgba(in[1], in[2], in[3], in[0]);
            transparent |= in[0] == 0;
        }
    }
    if (anyTransparent)
        *anyTransparent = transparent;
    return image;
}

} // namespace PixelRecord
