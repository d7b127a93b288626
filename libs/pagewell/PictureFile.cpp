#include "PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace pagewell {

namespace {

// QImageReader's limit is one value for the whole process, shared with the
// host: set ours for this read only and put the host's back afterwards.
class AllocationLimit
{
public:
    explicit AllocationLimit(int mb) : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

} // namespace

QImage ReadPicture(const QString& path, int limitMB, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("The picture file %1 does not exist.").arg(path);
        return {};
    }
    AllocationLimit limit(limitMB);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        *error = QStringLiteral("The picture file %1 cannot be read: %2").arg(path, reader.errorString());
        return {};
    }
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(limitMB) * 1024 * 1024;
    // Four bytes a pixel: the decoders deliver 32-bit pixels for colour pictures.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limitBytes) {
        *error = QStringLiteral("The picture file %1 is too large (%2 x %3 pixels).")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height());
        return {};
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        *error = QStringLiteral("The picture file %1 cannot be read: %2").arg(path, reader.errorString());
        return {};
    }
    return picture;
}

} // namespace pagewell
