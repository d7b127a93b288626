/*
 * Reads an uncompressed 24-bit bitmap in bands and deflates it as filtered RGB rows into one zlib
 * stream. open must return Ready before deflateTo is called, because deflateTo works from the
 * pixel offset, stride, row direction and size that open took from the header. deflateTo reads the
 * file itself and hands each band to ParallelDeflate as a task that owns its bytes. The tasks
 * return their buffers through a list guarded by m_spareLock, and the finished bytes go to the
 * device through one callback.
 */
#include "BitmapStream.h"
#include "OutputFile.h"

#include "paralleldeflate/ParallelDeflate.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace pagewell {

namespace {

constexpr qint64 kFileHeader = 14;
constexpr qint64 kInfoHeader = 40; // the smallest info header with a size and a depth
// Rows are read and deflated in bands of about this many bytes.
constexpr qint64 kBandBytes = 1 << 20;
// The PNG filter that takes each byte less the one above it: cheap, and
// deflate finds long runs in what it leaves of a rendered page.
constexpr uchar kUpPredictor = 2;

// Reads byte by byte in effect, so `p` needs no alignment; header fields such as those at 18 and
// 22 do not lie on multiples of four.
quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

// Returns false so that deflateTo can note the reason and fail in one statement; open ignores the
// result and returns Refused.
bool BitmapStream::refuse(const QString& why)
{
    m_error = why;
    return false;
}

BitmapStream::Opened BitmapStream::open(const QString& path, int limitMB)
{
    if (!QFileInfo(path).isFile()) {
        refuse(QStringLiteral("The picture file %1 does not exist.").arg(path));
        return Opened::Refused;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("The picture file %1 cannot be read: %2").arg(path, m_file.errorString()));
        return Opened::Refused;
    }
    const QByteArray head = m_file.read(kFileHeader + kInfoHeader);
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    // Too short a file or another signature is no error here: OtherKind lets the caller try the
    // reader for whole pictures.
    if (head.size() < kFileHeader + kInfoHeader || !head.startsWith("BM"))
        return Opened::OtherKind;
    const quint32 infoSize = u32(h + 14);
    const quint16 planes = qFromLittleEndian<quint16>(h + 26);
    const quint16 depth = qFromLittleEndian<quint16>(h + 28);
    const quint32 compression = u32(h + 30);
    // Only the uncompressed 24-bit kind is read by bands; anything else
    // goes to the picture reader.
    if (infoSize < kInfoHeader || planes != 1 || depth != 24 || compression != 0)
        return Opened::OtherKind;

    const qint64 width = qint32(u32(h + 18));
    // The cast through qint32 keeps the sign: a negative height marks a bitmap stored top row
    // first. Widened to 64 bits, even the smallest 32-bit value has a valid absolute value.
    const qint64 height = qint32(u32(h + 22));
    m_pixelsAt = u32(h + 10);
    // A negative resolution is treated as none, which the getters report as 0.
    m_dotsPerMeterX = std::max(0, qint32(u32(h + 38)));
    m_dotsPerMeterY = std::max(0, qint32(u32(h + 42)));
    m_bottomUp = height > 0;
    const qint64 rows = std::abs(height);
    // With both sides at most 2^27 - 1, width * rows * 4 below stays under 2^56 and cannot
    // overflow. Pixels that would start inside the headers mean a damaged file.
    if (width < 1 || rows < 1 || width > 0x7FFFFFF || rows > 0x7FFFFFF ||
        m_pixelsAt < kFileHeader + infoSize) {
        refuse(QStringLiteral("The picture file %1 is damaged.").arg(path));
        return Opened::Refused;
    }
    if (width * rows * 4 > qint64(limitMB) * 1024 * 1024) {
        refuse(QStringLiteral("The picture file %1 is too large (%2 x %3 pixels).").arg(path).arg(width).arg(rows));
        return Opened::Refused;
    }
    // Rows in the file are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 +
    // 3) / 4 * 4 gives 16.
    m_stride = (width * 3 + 3) / 4 * 4;
    // Bytes after the last row are allowed; only missing ones refuse the file.
    if (m_file.size() < m_pixelsAt + m_stride * rows) {
        refuse(QStringLiteral("The picture file %1 is cut short: it holds only part of its %2 x %3 pixels.")
                   .arg(path)
                   .arg(width)
                   .arg(rows));
        return Opened::Refused;
    }
    m_size = QSize(int(width), int(rows));
    return Opened::Ready;
}

QByteArray BitmapStream::spareBuffer()
{
    // Tasks on pool threads give buffers back while deflateTo takes them, so both sides hold this
    // lock.
    const std::lock_guard lock(m_spareLock);
    if (m_spare.empty())
        return QByteArray();
    QByteArray buffer = std::move(m_spare.back());
    m_spare.pop_back();
    return buffer;
}

void BitmapStream::giveBack(QByteArray buffer)
{
    const std::lock_guard lock(m_spareLock);
    m_spare.push_back(std::move(buffer));
}

bool BitmapStream::deflateTo(QIODevice& out, qint64* written)
{
    *written = 0;
    ParallelDeflate deflate([&](const QByteArray& bytes) {
        // A refusal by the device is kept in m_outFailure, apart from m_error, so the caller can
        // tell it from a fault of the picture. Bytes are counted only once they are written.
        if (!WriteChecked(out, bytes, m_outFailure))
            return false;
        *written += bytes.size();
        return true;
    });
    const int width = m_size.width();
    const int height = m_size.height();
    // A stride of 3000 bytes gives 1048576 / 3000 = 349 rows a band. A row longer than a band
    // would give 0, so at least one row is taken.
    const int bandRows = int(std::clamp<qint64>(kBandBytes / m_stride, 1, height));
    const qint64 stride = m_stride;
    QByteArray previousLast;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        // A bitmap keeps its bottom row first: the band's rows lie together,
        // last row first.
        const qint64 firstRow = m_bottomUp ? height - top - rows : top;
        const qint64 length = stride * rows;
        QByteArray raw = spareBuffer();
        raw.resize(length);
        // open checked the file's size, but the file may have changed or become unreadable since,
        // so each band's length is checked again.
        if (!m_file.seek(m_pixelsAt + firstRow * stride) || m_file.read(raw.data(), length) != length) {
            deflate.Abandon();
            return refuse(QStringLiteral("The picture file %1 is cut short or cannot be read: %2")
                              .arg(m_file.fileName(), m_file.errorString()));
        }
        const bool bottomUp = m_bottomUp;
        // Each band's rows are taken against the row above them, the last of
        // the band before for its first.
        QByteArray above = previousLast;
        // The band's lowest picture row, which lies first in a bottom-up band, is kept for the
        // next band. It has to be taken before `raw` is moved into the task.
        previousLast = raw.mid((bottomUp ? 0 : rows - 1) * stride, stride);
        const bool added = deflate.Add(
            [this, raw = std::move(raw), above = std::move(above), rows, width, stride,
             bottomUp](QByteArray& rows8) mutable {
                // One filter tag and three bytes a pixel, without the file's padding: 16 bytes for
                // 5 pixels.
                const qsizetype rowBytes = 1 + qsizetype(width) * 3;
                rows8.resize(rows * rowBytes);
                auto* to = reinterpret_cast<uchar*>(rows8.data());
                const auto* base = reinterpret_cast<const uchar*>(raw.constData());
                for (int y = 0; y < rows; ++y) {
                    const uchar* from = base + (bottomUp ? rows - 1 - y : y) * stride;
                    // In a bottom-up band the row above lies one stride further on: with 4 rows,
                    // picture row 1 is at position 2 and the row above it at 3.
                    const uchar* up = y > 0 ? base + (bottomUp ? rows - y : y - 1) * stride
                                            : (above.isEmpty() ? nullptr
                                                               : reinterpret_cast<const uchar*>(above.constData()));
                    *to++ = kUpPredictor;
                    // Blue, green, red in the file.
                    if (up) {
                        for (int x = 0; x < width; ++x, to += 3, from += 3, up += 3) {
                            // The differences wrap modulo 256, as the filter expects: 10 less 20
                            // is stored as 246, and adding 20 gives 10 again.
                            to[0] = uchar(from[2] - up[2]);
                            to[1] = uchar(from[1] - up[1]);
                            to[2] = uchar(from[0] - up[0]);
                        }
                    } else {
                        // The picture's first row has nothing above it, which the filter counts as
                        // zeros, so its bytes go in unchanged apart from the order of colours.
                        for (int x = 0; x < width; ++x, to += 3, from += 3) {
                            to[0] = from[2];
                            to[1] = from[1];
                            to[2] = from[0];
                        }
                    }
                }
                giveBack(std::move(raw));
                return true;
            },
            top + rows == height);
        // No more bands are read once one is not accepted; Finish below then settles the result
        // and supplies the reason.
        if (!added)
            break;
    }
    if (!deflate.Finish())
        return refuse(deflate.ErrorString());
    return true;
}

} // namespace pagewell
