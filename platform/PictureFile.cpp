#include "platform/PictureFile.h"

#include "platform/CancelFlag.h"
#include "platform/LocalFiles.h"
#include "platform/Png16.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace PictureFile {

namespace {

// The bytes of a picture as the decoders read them, a piece at a time. Once
// the decode is cancelled there are no more, which every decoder takes as a
// file cut short: it stops at once. (Qt's JPEG reader takes a QBuffer's
// bytes in one piece, past any such look; this one it reads as a file.)
class CancellableBytes : public QIODevice
{
public:
    CancellableBytes(const QByteArray& bytes, const CancelFlag* cancel) : m_bytes(bytes), m_cancel(cancel) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (CancelFlag::IsSet(m_cancel))
            return -1;
        const qint64 at = pos();
        const qint64 count = std::clamp<qint64>(m_bytes.size() - at, 0, most);
        std::memcpy(data, m_bytes.constData() + at, size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    const CancelFlag* m_cancel;
};

bool isMarkerWithoutLength(uchar marker)
{
    // The start of the file, a temporary marker and the restart markers.
    return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The picture's size from what its reader announces: a bitmap stored top
// row first gives its height as a negative number.
QSize announcedBy(QImageReader& reader)
{
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() >= 0)
        return size;
    return QSize(size.width(), size.height() < -kLongestSide ? kLongestSide + 1 : -size.height());
}

} // namespace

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

int JpegScans(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF)
        return 0;
    // Segments, each a marker and (mostly) a length, up to the end of the
    // picture; bytes between them are passed over, as the decoder passes
    // over them. A scan's coded data follows its segment and runs to the
    // next marker that is neither a stuffed zero nor a restart.
    int scans = 0;
    qsizetype at = 2;
    while (at < n && scans <= kMostJpegScans) {
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        while (at < n && b[at] == 0xFF)
            ++at;
        if (at >= n)
            break;
        const uchar marker = b[at++];
        if (marker == 0xD9) // the end of the picture
            break;
        if (marker == 0x00 || isMarkerWithoutLength(marker))
            continue;
        if (n - at < 2)
            break;
        const int length = (b[at] << 8) | b[at + 1];
        if (length < 2)
            break;
        at += length;
        if (marker != 0xDA)
            continue;
        ++scans;
        while (at < n - 1 &&
               !(b[at] == 0xFF && b[at + 1] != 0x00 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)))
            ++at;
    }
    return scans;
}

QSize AnnouncedSize(const QByteArray& bytes)
{
    if (bytes.isEmpty() || JpegScans(bytes) > kMostJpegScans)
        return QSize();
    QSize deep;
    if (Png16::IsPng16(bytes, &deep))
        return deep;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&buffer);
    return announcedBy(reader);
}

QImage Decode(const QByteArray& bytes, QSize scaledSize, const CancelFlag* cancel)
{
    if (bytes.isEmpty() || JpegScans(bytes) > kMostJpegScans)
        return QImage();
    InstallDecodeBudget();
    const bool scale = scaledSize.isValid() && !scaledSize.isEmpty() && WithinBudget(scaledSize);
    QImage image;
    QSize deep;
    if (Png16::IsPng16(bytes, &deep)) {
        if (!WithinBudget(deep))
            return QImage();
        image = Png16::Decode(bytes, cancel);
        if (scale && !image.isNull() && image.size() != scaledSize) {
            image = image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            KeepPrintSize(image, deep);
        }
    } else {
        CancellableBytes device(bytes, cancel);
        if (!device.open(QIODevice::ReadOnly))
            return QImage();
        QImageReader reader(&device);
        // Look at the size the file announces before anything is decoded.
        const QSize announced = announcedBy(reader);
        if (announced.isValid() && !WithinBudget(announced))
            return QImage();
        // Qt's PNG reader lowers the resolution of a picture it decodes
        // smaller, so that it prints at the file's size; the others keep the
        // file's figure. (Asked before reading: a reader at the end of its
        // bytes no longer names its format.)
        const bool keepsPrintSize = reader.format() == "png";
        if (scale)
            reader.setScaledSize(scaledSize);
        image = reader.read();
        if (scale && !image.isNull() && !keepsPrintSize)
            KeepPrintSize(image, announced);
    }
    // What was decoded is held to the budget too: a header may announce
    // less than its decoder makes (a GIF's frame on a far larger screen).
    if (CancelFlag::IsSet(cancel) || image.isNull() || !WithinBudget(image.size()))
        return QImage();
    // Converted where it lies: a second whole copy would double what a
    // large picture takes.
    image.convertTo(QImage::Format_ARGB32);
    return image;
}

QSizeF FileResolution(const QImage& picture)
{
    const QImage told(1, 1, QImage::Format_ARGB32);
    if (picture.isNull() ||
        (picture.dotsPerMeterX() == told.dotsPerMeterX() && picture.dotsPerMeterY() == told.dotsPerMeterY()))
        return QSizeF(0, 0);
    constexpr double kInch = 0.0254; // metres
    return QSizeF(picture.dotsPerMeterX() * kInch, picture.dotsPerMeterY() * kInch);
}

void KeepPrintSize(QImage& picture, QSize from)
{
    if (picture.isNull() || from.width() <= 0 || from.height() <= 0 || picture.size() == from ||
        FileResolution(picture).isNull())
        return;
    const auto kept = [](int dotsPerMeter, int now, int was) {
        return std::max(1, int(std::lround(double(dotsPerMeter) * now / was)));
    };
    const int x = kept(picture.dotsPerMeterX(), picture.width(), from.width());
    const int y = kept(picture.dotsPerMeterY(), picture.height(), from.height());
    picture.setDotsPerMeterX(x);
    picture.setDotsPerMeterY(y);
}

} // namespace PictureFile

QImage LoadPictureFile(const QString& path)
{
    QByteArray bytes;
    if (!PictureFile::ReadWholeFile(path, &bytes))
        return QImage();
    return PictureFile::Decode(bytes);
}
