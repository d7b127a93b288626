#include "platform/PictureFile.h"

#include "platform/LocalFiles.h"

#include <QBuffer>
#include <QImageReader>

namespace PictureFile {

void InstallDecodeBudget()
{
    if (QImageReader::allocationLimit() != kAllocationLimitMiB)
        QImageReader::setAllocationLimit(kAllocationLimitMiB);
}

bool WithinBudget(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kLongestSide &&
           size.height() <= kLongestSide && qint64(size.width()) * size.height() <= kPixelBudget;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes)
{
    std::optional<QByteArray> read = LocalFiles::ReadRegularFile(path, kLargestFileBytes);
    if (!read || read->isEmpty())
        return false;
    *bytes = std::move(*read);
    return true;
}

QSize AnnouncedSize(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QSize();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&buffer);
    return reader.size();
}

QImage Decode(const QByteArray& bytes, QSize scaledSize)
{
    if (bytes.isEmpty())
        return QImage();
    InstallDecodeBudget();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // Look at the size the file announces before anything is decoded.
    const QSize announced = reader.size();
    if (announced.isValid() && !WithinBudget(announced))
        return QImage();
    if (scaledSize.isValid() && !scaledSize.isEmpty() && WithinBudget(scaledSize))
        reader.setScaledSize(scaledSize);
    QImage image = reader.read();
    if (image.isNull() || !WithinBudget(image.size()))
        return QImage();
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return image;
}

} // namespace PictureFile

QImage LoadPictureFile(const QString& path)
{
    QByteArray bytes;
    if (!PictureFile::ReadWholeFile(path, &bytes))
        return QImage();
    return PictureFile::Decode(bytes);
}
