#include "platform/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace PictureFile {

QImage Decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMiB);
    // Look at the size the file announces before anything is decoded.
    const QSize announced = reader.size();
    if (announced.isValid() &&
        (announced.width() > kLongestSide || announced.height() > kLongestSide ||
         qint64(announced.width()) * announced.height() * 4 > qint64(kAllocationLimitMiB) << 20))
        return QImage();
    QImage image = reader.read();
    if (image.isNull() || image.width() > kLongestSide || image.height() > kLongestSide)
        return QImage();
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return image;
}

} // namespace PictureFile

QImage LoadPictureFile(const QString& path)
{
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        bytes = file.read(PictureFile::kLargestFileBytes + 1);
    }
    if (bytes.size() > PictureFile::kLargestFileBytes)
        return QImage();
    return PictureFile::Decode(bytes);
}
