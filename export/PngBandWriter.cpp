#include "export/PngBandWriter.h"

#include <QIODevice>
#include <QThreadPool>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

constexpr int kBytesPerPixel = 3;
// The deflate window: a piece sees this much of the stream before it.
constexpr int kDictionary = 32768;

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Filters one row into `out` (its filter byte first) with the filter that
// leaves the smallest sum of the bytes taken as signed values, as libpng's
// adaptive choice does. `above` is null for the first row of the picture.
void filterRow(const uchar* row, const uchar* above, int length, uchar* out, QByteArray& scratch)
{
    scratch.resize(qsizetype(length) * 5);
    auto* trial = reinterpret_cast<uchar*>(scratch.data());
    long best = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
        uchar* t = trial + qsizetype(f) * length;
        long sum = 0;
        for (int i = 0; i < length; ++i) {
            const int x = row[i];
            const int a = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
            int v = x;
            switch (f) {
            case 1:
                v = x - a;
                break;
            case 2:
                v = x - b;
                break;
            case 3:
                v = x - ((a + b) >> 1);
                break;
            case 4:
                v = x - paeth(a, b, c);
                break;
            default:
                break;
            }
            const auto byte = uchar(v & 0xFF);
            t[i] = byte;
            sum += byte < 128 ? byte : 256 - byte;
        }
        if (best < 0 || sum < best) {
            best = sum;
            bestFilter = f;
        }
    }
    out[0] = uchar(bestFilter);
    std::memcpy(out + 1, trial + qsizetype(bestFilter) * length, size_t(length));
}

// The filtered rows of `band`, each row filtered against the one above it
// (the last row of `previous` for the first).
QByteArray filterBand(const QImage& band, const QImage& previous, int width)
{
    const int length = width * kBytesPerPixel;
    QByteArray filtered(qsizetype(band.height()) * (length + 1), '\0');
    QByteArray scratch;
    for (int y = 0; y < band.height(); ++y) {
        const uchar* above =
            y > 0 ? band.constScanLine(y - 1)
                  : (previous.isNull() ? nullptr : previous.constScanLine(previous.height() - 1));
        filterRow(band.constScanLine(y), above, length,
                  reinterpret_cast<uchar*>(filtered.data()) + qsizetype(y) * (length + 1), scratch);
    }
    return filtered;
}

} // namespace

// One band on its way into the file: filtered, then deflated, on the pool.
struct PngBandWriter::Piece
{
    std::promise<QByteArray> filtered; // published first: the next piece's dictionary
    std::shared_future<QByteArray> filteredReady;
    std::promise<void> deflated;
    std::future<void> deflatedReady;
    QByteArray compressed;
    quint32 adler = 1;
    qsizetype length = 0;
    QString error;
};

PngBandWriter::PngBandWriter(QIODevice& out, QSize size, int dotsPerInch) : m_out(out), m_size(size)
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

PngBandWriter::~PngBandWriter()
{
    // Pieces under way refer to nothing of ours but themselves; still, let
    // them finish before their results go.
    for (const auto& piece : m_pending)
        piece->deflatedReady.wait();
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
    if (m_failed || !m_headerDone)
        return false;
    if (given.width() != m_size.width() || m_rows + given.height() > m_size.height())
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    const QImage band =
        given.format() == QImage::Format_RGB888 ? given : given.convertToFormat(QImage::Format_RGB888);
    m_rows += band.height();
    const bool last = m_rows == m_size.height();

    auto piece = std::make_shared<Piece>();
    piece->filteredReady = piece->filtered.get_future().share();
    piece->deflatedReady = piece->deflated.get_future();
    std::shared_future<QByteArray> before;
    if (m_last)
        before = m_last->filteredReady;
    const QImage previous = m_previous;
    const int width = m_size.width();
    QThreadPool::globalInstance()->start([piece, band, previous, before, width, last] {
        QByteArray data;
        try {
            data = filterBand(band, previous, width);
        } catch (...) {
        }
        piece->filtered.set_value(data);
        piece->length = data.size();
        piece->adler = quint32(adler32(adler32(0L, Z_NULL, 0),
                                       reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        // The piece before publishes its filtered rows before it deflates,
        // and it was started first: waiting for them cannot wait for us.
        QByteArray dictionary;
        if (before.valid())
            dictionary = before.get().right(kDictionary);

        z_stream z{};
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            piece->error = QStringLiteral("The compressor could not start.");
            piece->deflated.set_value();
            return;
        }
        if (!dictionary.isEmpty())
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()),
                                 uInt(dictionary.size()));
        piece->compressed.resize(qsizetype(deflateBound(&z, uLong(data.size()))) + 16);
        z.next_in = reinterpret_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef*>(piece->compressed.data());
        z.avail_out = uInt(piece->compressed.size());
        // A piece other than the last ends on a byte boundary without
        // closing the stream, so the next one can follow it.
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool complete =
            z.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0);
        if (!complete)
            piece->error = QStringLiteral("The picture could not be compressed.");
        piece->compressed.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        piece->deflated.set_value();
    });
    m_pending.push_back(piece);
    m_last = piece;
    m_previous = band;
    // A few pieces are kept under way; older ones go to the file.
    return WriteReadyPieces(false);
}

bool PngBandWriter::WriteReadyPieces(bool all)
{
    const size_t keep = all ? 0 : size_t(std::max(2, QThreadPool::globalInstance()->maxThreadCount()));
    while (m_pending.size() > keep ||
           (!m_pending.empty() && m_pending.front()->deflatedReady.wait_for(std::chrono::seconds(0)) ==
                                      std::future_status::ready)) {
        const std::shared_ptr<Piece> piece = m_pending.front();
        piece->deflatedReady.wait();
        m_pending.pop_front();
        if (m_failed)
            continue;
        if (!piece->error.isEmpty()) {
            Fail(piece->error);
            continue;
        }
        QByteArray data;
        if (!m_streamStarted) {
            // The zlib header of a stream of the default level.
            data = QByteArray("\x78\x9c", 2);
            m_streamStarted = true;
        }
        data += piece->compressed;
        m_adler = quint32(adler32_combine(m_adler, piece->adler, piece->length));
        if (!WriteChunk("IDAT", data))
            continue;
    }
    return !m_failed;
}

bool PngBandWriter::Finish()
{
    if (m_failed)
        return false;
    if (m_rows != m_size.height()) {
        WriteReadyPieces(true);
        return Fail(QStringLiteral("The picture's rows do not fit its size."));
    }
    if (!WriteReadyPieces(true))
        return false;
    return WriteChunk("IDAT", bigEndian(m_adler)) && WriteChunk("IEND", QByteArray());
}
