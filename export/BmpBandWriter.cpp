#include "export/BmpBandWriter.h"

#include <QFileDevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kHeaderBytes = 14 + 40; // file header, then the info header

void put16(QByteArray& bytes, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    bytes.append(b, 2);
}

void put32(QByteArray& bytes, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
}

} // namespace

BmpBandWriter::BmpBandWriter(QFileDevice& out, QSize size, int dotsPerInch)
    : m_out(out), m_size(size), m_stride((qint64(size.width()) * 3 + 3) / 4 * 4)
{
    const qint64 pixels = m_stride * size.height();
    if (size.width() < 1 || size.height() < 1 || kHeaderBytes + pixels > qint64(0xFFFFFFFFu)) {
        Fail(QStringLiteral("The picture is too large for a bitmap file."));
        return;
    }
    const auto perMetre = quint32(std::lround(dotsPerInch / 0.0254));
    QByteArray header;
    header.append("BM", 2);
    put32(header, quint32(kHeaderBytes + pixels));
    put32(header, 0);
    put32(header, kHeaderBytes);
    put32(header, 40);
    put32(header, quint32(size.width()));
    put32(header, quint32(size.height())); // positive: the bottom row comes first
    put16(header, 1);
    put16(header, 24);
    put32(header, 0); // no compression
    put32(header, quint32(pixels));
    put32(header, perMetre);
    put32(header, perMetre);
    put32(header, 0);
    put32(header, 0);
    if (m_out.write(header) != header.size())
        Fail(m_out.errorString());
}

bool BmpBandWriter::Fail(const QString& why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = why;
    }
    return false;
}

bool BmpBandWriter::AddBand(const QImage& given)
{
    if (m_failed)
        return false;
    if (given.width() != m_size.width() || m_rows + given.height() > m_size.height())
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    // A bitmap's pixels are blue, green, red: Qt's own conversion, many
    // pixels at a time, is several times quicker than one by one.
    const QImage band = given.convertToFormat(QImage::Format_BGR888);
    // The band's rows lie together in the file, its last row first: one
    // write a band.
    const int rows = band.height();
    const qint64 rowBytes = qint64(m_size.width()) * 3;
    QByteArray& bytes = m_bandBytes; // kept for the next band: no fresh pages for each
    bytes.resize(m_stride * rows);
    for (int y = 0; y < rows; ++y) {
        char* out = bytes.data() + qint64(rows - 1 - y) * m_stride;
        std::memcpy(out, band.constScanLine(y), size_t(rowBytes));
        std::fill(out + rowBytes, out + m_stride, '\0'); // the row's padding
    }
    const int bottom = m_size.height() - (m_rows + rows);
    if (!m_out.seek(kHeaderBytes + qint64(bottom) * m_stride) || m_out.write(bytes) != bytes.size())
        return Fail(m_out.errorString());
    m_rows += band.height();
    return true;
}

bool BmpBandWriter::Finish()
{
    if (m_failed)
        return false;
    if (m_rows != m_size.height())
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    return true;
}
