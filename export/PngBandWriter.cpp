#include "export/PngBandWriter.h"

#include "export/PngFilter.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace {

constexpr int kBytesPerPixel = 3;

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Filtered rows a piece of the stream holds at most: a band goes in a few
// pieces, so a piece being deflated holds its rows twice over (filtered and
// compressed) for a quarter of a band, not for the whole of it.
constexpr qsizetype kPieceBytes = 256 * 1024;

// The filtered rows [first, first + count) of `band`, each row filtered
// against the one above it (`rowAbove`, the last row of the band before,
// above the band's first).
QByteArray filterRows(const QImage& band, int first, int count, const QByteArray& rowAbove)
{
    const int length = band.width() * kBytesPerPixel;
    QByteArray filtered(qsizetype(count) * (length + 1), '\0');
    QByteArray scratch;
    for (int i = 0; i < count; ++i) {
        const int y = first + i;
        const uchar* above = y > 0 ? band.constScanLine(y - 1)
                                   : (rowAbove.isEmpty() ? nullptr
                                                         : reinterpret_cast<const uchar*>(rowAbove.constData()));
        PngFilter::FilterRow(band.constScanLine(y), above, length, kBytesPerPixel,
                             reinterpret_cast<uchar*>(filtered.data()) + qsizetype(i) * (length + 1), scratch);
    }
    return filtered;
}

} // namespace

PngBandWriter::PngBandWriter(QIODevice& out, QSize size, int dotsPerInch)
    : m_out(out), m_size(size), m_deflate([this](const QByteArray& bytes) { return WriteChunk("IDAT", bytes); })
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (m_out.write(signature, 8) != 8) {
        Fail(m_out.errorString());
        return;
    }
    QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()));
    header += char(8); // bits per channel
    header += char(2); // RGB
    header += char(0); // deflate
    header += char(0); // adaptive filtering
    header += char(0); // not interlaced
    const auto perMetre = quint32(std::lround(dotsPerInch / 0.0254));
    QByteArray resolution = bigEndian(perMetre) + bigEndian(perMetre);
    resolution += char(1); // the unit is the metre
    m_headerDone = WriteChunk("IHDR", header) && WriteChunk("pHYs", resolution);
}

PngBandWriter::~PngBandWriter() = default;

QString PngBandWriter::ErrorString() const
{
    return m_error.isEmpty() ? m_deflate.ErrorString() : m_error;
}

bool PngBandWriter::Fail(const QString& why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = why;
    }
    return false;
}

bool PngBandWriter::WriteChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk = bigEndian(quint32(data.size()));
    chunk.append(type, 4);
    chunk.append(data);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                            uInt(chunk.size() - 4));
    chunk.append(bigEndian(quint32(crc)));
    if (m_out.write(chunk) != chunk.size())
        return Fail(m_out.errorString());
    return true;
}

bool PngBandWriter::AddBand(const QImage& given)
{
    if (m_failed || !m_headerDone || m_deflate.Failed())
        return false;
    if (given.width() != m_size.width() || m_rows + given.height() > m_size.height())
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    const QImage band =
        given.format() == QImage::Format_RGB888 ? given : given.convertToFormat(QImage::Format_RGB888);
    m_rows += band.height();
    const bool last = m_rows == m_size.height();

    const QByteArray rowAbove = m_rowAbove;
    const int width = m_size.width();
    // Only the last row is kept for the next band: the band itself goes as
    // soon as its rows are filtered.
    m_rowAbove = QByteArray(reinterpret_cast<const char*>(band.constScanLine(band.height() - 1)),
                            qsizetype(width) * kBytesPerPixel);
    // Rows are filtered on the pool, each band against the last row of the one before.
    const int rowsPerPiece = int(std::max<qsizetype>(1, kPieceBytes / (qsizetype(width) * kBytesPerPixel + 1)));
    for (int first = 0; first < band.height(); first += rowsPerPiece) {
        const int count = std::min(rowsPerPiece, band.height() - first);
        if (!m_deflate.Add(
                [band, first, count, rowAbove](QByteArray& filtered) {
                    filtered = filterRows(band, first, count, rowAbove);
                    return true;
                },
                last && first + count == band.height()))
            return false;
    }
    return true;
}

bool PngBandWriter::Finish()
{
    if (m_failed || m_deflate.Failed())
        return false;
    if (m_rows != m_size.height()) {
        m_deflate.Abandon();
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    }
    return m_deflate.Finish() && WriteChunk("IEND", QByteArray());
}
