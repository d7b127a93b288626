#include "PngStream.h"
#include "OutputFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace pagewell {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureBytes = 8;
constexpr quint32 kHeaderBytes = 13;
// The rows are copied in pieces of this many bytes.
constexpr qint64 kPieceBytes = 1 << 20;
// The largest side the bitmap reader takes, kept for these pictures too.
constexpr quint32 kLargestSide = 0x7FFFFFF;

quint32 u32(const char* p)
{
    return qFromBigEndian<quint32>(p);
}

bool isType(const char* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

// A chunk the reader has to see the first letter of: one it does not know
// changes what the file means.
bool isCritical(const char* type)
{
    return (type[0] & 0x20) == 0;
}

// Chunks that change how the pixels are shown (a transparent colour, a
// gamma or a colour profile): the picture reader takes those into account.
bool changesThePixels(const char* type)
{
    for (const char* name : {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT"})
        if (isType(type, name))
            return true;
    return false;
}

} // namespace

bool PngStream::damaged(const QString& why)
{
    m_error = QStringLiteral("The picture file %1 is damaged: %2").arg(m_file.fileName(), why);
    return false;
}

bool PngStream::nextChunk(Chunk* chunk)
{
    char head[8];
    if (m_file.read(head, 8) != 8)
        return damaged(QStringLiteral("it is cut short."));
    const quint32 length = u32(head);
    std::memcpy(chunk->type, head + 4, 4);
    chunk->type[4] = '\0';
    chunk->length = length;
    chunk->dataAt = m_file.pos();
    for (int i = 0; i < 4; ++i) {
        const char c = chunk->type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return damaged(QStringLiteral("a chunk has no valid name."));
    }
    if (length > 0x7FFFFFFFu || chunk->dataAt + qint64(length) + 4 > m_fileSize)
        return damaged(QStringLiteral("it is cut short."));
    return true;
}

template <class Take>
bool PngStream::readChunk(const Chunk& chunk, Take&& take)
{
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.type), 4);
    QByteArray piece;
    for (qint64 left = chunk.length; left > 0;) {
        const qint64 n = std::min(left, kPieceBytes);
        piece.resize(n);
        if (m_file.read(piece.data(), n) != n)
            return damaged(QStringLiteral("it is cut short."));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(n));
        if (!take(piece))
            return false;
        left -= n;
    }
    char stored[4];
    if (m_file.read(stored, 4) != 4)
        return damaged(QStringLiteral("it is cut short."));
    if (u32(stored) != quint32(crc))
        return damaged(QStringLiteral("the chunk %1 fails its check.").arg(QLatin1String(chunk.type)));
    return true;
}

PngStream::Opened PngStream::open(const QString& path, int limitMB)
{
    m_file.setFileName(path);
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return Opened::OtherKind;
    m_fileSize = m_file.size();
    char signature[kSignatureBytes];
    if (m_file.read(signature, kSignatureBytes) != kSignatureBytes ||
        std::memcmp(signature, kSignature, kSignatureBytes) != 0)
        return Opened::OtherKind;

    Chunk chunk;
    QByteArray header;
    const auto keep = [](QByteArray& into) {
        return [&into](const QByteArray& piece) {
            into += piece;
            return true;
        };
    };
    if (!nextChunk(&chunk) || !isType(chunk.type, "IHDR") || chunk.length != kHeaderBytes ||
        !readChunk(chunk, keep(header)))
        return Opened::OtherKind;
    const char* h = header.constData();
    const quint32 width = u32(h);
    const quint32 height = u32(h + 4);
    // 8 bits a channel, red, green and blue, deflate, the PNG filters, not interlaced.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide || h[8] != 8 || h[9] != 2 ||
        h[10] != 0 || h[11] != 0 || h[12] != 0)
        return Opened::OtherKind;
    if (qint64(width) * height * 4 > qint64(limitMB) * 1024 * 1024) {
        m_error = QStringLiteral("The picture file %1 is too large (%2 x %3 pixels).").arg(path).arg(width).arg(height);
        return Opened::Refused;
    }
    m_size = QSize(int(width), int(height));

    // The chunks up to the rows: a suggested palette and anything that
    // leaves the pixels as they are may come before them.
    for (;;) {
        if (!nextChunk(&chunk))
            return Opened::OtherKind;
        if (isType(chunk.type, "IDAT")) {
            m_firstRows = chunk;
            return Opened::Ready;
        }
        if ((isCritical(chunk.type) && !isType(chunk.type, "PLTE")) || changesThePixels(chunk.type))
            return Opened::OtherKind;
        QByteArray data;
        const bool resolution = isType(chunk.type, "pHYs") && chunk.length == 9;
        if (!readChunk(chunk, [&](const QByteArray& piece) {
                if (resolution)
                    data += piece;
                return true;
            }))
            return Opened::OtherKind;
        // Only a resolution in dots per metre says how large the picture is.
        if (resolution && data[8] == 1) {
            m_dotsPerMeterX = int(std::min<quint32>(u32(data.constData()), 0x7FFFFFFF));
            m_dotsPerMeterY = int(std::min<quint32>(u32(data.constData() + 4), 0x7FFFFFFF));
        }
    }
}

bool PngStream::copyTo(QIODevice& out, qint64* written)
{
    *written = 0;
    if (!m_file.seek(m_firstRows.dataAt))
        return damaged(m_file.errorString());
    QByteArray zlibHeader;
    const auto copy = [&](const QByteArray& piece) {
        if (zlibHeader.size() < 2)
            zlibHeader += piece.left(2 - zlibHeader.size());
        if (!WriteChecked(out, piece, m_outFailure))
            return false;
        *written += piece.size();
        return true;
    };

    // The IDAT chunks follow one another; their data joined is one zlib stream.
    Chunk chunk = m_firstRows;
    do {
        if (!readChunk(chunk, copy) || !nextChunk(&chunk))
            return false;
    } while (isType(chunk.type, "IDAT"));
    if (zlibHeader.size() < 2)
        return damaged(QStringLiteral("it holds no rows."));
    const auto cmf = uchar(zlibHeader[0]), flg = uchar(zlibHeader[1]);
    // Deflate, no preset dictionary, and the header's own check.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0 || (cmf * 256 + flg) % 31 != 0)
        return damaged(QStringLiteral("its rows are not a zlib stream."));

    // Whatever follows the rows, up to the end chunk, must be sound too.
    for (;;) {
        if (isType(chunk.type, "IEND"))
            return chunk.length == 0 ? readChunk(chunk, [](const QByteArray&) { return true; })
                                     : damaged(QStringLiteral("its end chunk is not empty."));
        if (isType(chunk.type, "IDAT"))
            return damaged(QStringLiteral("its rows are not together."));
        if (isCritical(chunk.type) || changesThePixels(chunk.type))
            return damaged(QStringLiteral("the chunk %1 comes after the rows.").arg(QLatin1String(chunk.type)));
        if (!readChunk(chunk, [](const QByteArray&) { return true; }) || !nextChunk(&chunk))
            return false;
    }
}

} // namespace pagewell
