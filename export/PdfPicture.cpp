#include "export/PdfPicture.h"

#include "export/PngFilter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QThreadPool>
#include <QtEndian>
#include <atomic>
#include <future>
#include <limits>
#include <vector>
#include <zlib.h>

namespace {

// The quality Qt's PDF writer gives the pictures it puts in as JPEG.
constexpr int kJpegQuality = 94;
// Bytes of pixels a band of rows holds, about; bands are filtered and
// deflated at once, each ending on a byte boundary so that they join into
// one stream (as parallel gzip does, without the dictionary: a band loses
// only the first 32 KiB of context).
constexpr qsizetype kBandBytes = 512 * 1024;
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// One band's part of the deflated stream.
struct Piece
{
    QByteArray data;
    quint32 adler = 1;
    qsizetype length = 0; // filtered bytes in
    bool ok = false;
};

// A whole stream of bands: either the colours or the soft mask.
struct Stream
{
    int channels = 3;
    std::vector<std::future<Piece>> pieces;
    std::atomic<qint64> written{0}; // deflated bytes of all bands so far
};

// Row y of `picture` as `channels` bytes a pixel: grey, RGB or the alpha
// alone (channels 0).
void extractRow(const QImage& picture, int y, int channels, uchar* out)
{
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const int w = picture.width();
    for (int x = 0; x < w; ++x) {
        const QRgb p = line[x];
        if (channels == 0) {
            *out++ = uchar(qAlpha(p));
        } else {
            *out++ = uchar(qRed(p));
            if (channels == 3) {
                *out++ = uchar(qGreen(p));
                *out++ = uchar(qBlue(p));
            }
        }
    }
}

// Rows [from, to) filtered and deflated; fails once all bands together
// passed `limit`.
Piece deflateBand(const QImage& picture, int channels, int from, int to, bool last, Stream& stream,
                  const std::atomic<qint64>& limit)
{
    Piece piece;
    const int bytesPerPixel = std::max(channels, 1);
    const int length = picture.width() * bytesPerPixel;
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    piece.data.resize(qsizetype(deflateBound(&z, uLong(to - from) * uLong(length + 1))) + 16);
    z.next_out = reinterpret_cast<Bytef*>(piece.data.data());
    z.avail_out = uInt(piece.data.size());
    QByteArray rows[2] = {QByteArray(length, Qt::Uninitialized), QByteArray(length, Qt::Uninitialized)};
    QByteArray filtered(length + 1, Qt::Uninitialized), scratch;
    bool ok = true;
    uLong counted = 0;
    if (from > 0)
        extractRow(picture, from - 1, channels, reinterpret_cast<uchar*>(rows[(from - 1) % 2].data()));
    for (int y = from; y < to && ok; ++y) {
        auto* row = reinterpret_cast<uchar*>(rows[y % 2].data());
        extractRow(picture, y, channels, row);
        const uchar* above = y > 0 ? reinterpret_cast<const uchar*>(rows[(y + 1) % 2].constData()) : nullptr;
        PngFilter::FilterRow(row, above, length, bytesPerPixel, reinterpret_cast<uchar*>(filtered.data()),
                             scratch);
        piece.adler = quint32(adler32(piece.adler, reinterpret_cast<const Bytef*>(filtered.constData()),
                                      uInt(filtered.size())));
        z.next_in = reinterpret_cast<Bytef*>(filtered.data());
        z.avail_in = uInt(filtered.size());
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
        const qint64 all = stream.written.fetch_add(qint64(z.total_out - counted)) + qint64(z.total_out - counted);
        counted = z.total_out;
        ok = ok && all <= limit.load();
    }
    // A band other than the last ends on a byte boundary without closing
    // the stream, so that the next one can follow it.
    if (ok) {
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0;
    }
    piece.length = qsizetype(to - from) * (length + 1);
    piece.data.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    piece.ok = ok;
    return piece;
}

// The bands of a stream, each on the pool.
template <typename State>
void startBands(const std::shared_ptr<State>& state, Stream& stream, const std::atomic<qint64>& limit)
{
    const QImage& picture = state->picture;
    const qsizetype rowBytes = qsizetype(picture.width()) * std::max(stream.channels, 1) + 1;
    const int rows = int(std::max<qsizetype>(1, kBandBytes / rowBytes));
    for (int from = 0; from < picture.height(); from += rows) {
        const int to = std::min(picture.height(), from + rows);
        auto promise = std::make_shared<std::promise<Piece>>();
        stream.pieces.push_back(promise->get_future());
        QThreadPool::globalInstance()->start([state, &stream, &limit, promise, from, to] {
            try {
                promise->set_value(deflateBand(state->picture, stream.channels, from, to,
                                               to == state->picture.height(), stream, limit));
            } catch (...) {
                promise->set_value(Piece{});
            }
        });
    }
}

// The whole zlib stream of the bands, or nothing when a band failed.
QByteArray joined(Stream& stream)
{
    QByteArray out("\x78\x9c", 2); // the header of a stream of the default level
    quint32 adler = 1;
    bool ok = true;
    for (auto& future : stream.pieces) {
        const Piece piece = future.get();
        ok = ok && piece.ok;
        if (ok) {
            out += piece.data;
            adler = quint32(adler32_combine(adler, piece.adler, piece.length));
        }
    }
    if (!ok || stream.pieces.empty())
        return {};
    QByteArray check(4, '\0');
    qToBigEndian(adler, check.data());
    return out + check;
}

QByteArray entries(int width, int height, int colors, const char* filter)
{
    const QByteArray w = QByteArray::number(width);
    QByteArray e = "/Type /XObject\n/Subtype /Image\n/Width " + w + "\n/Height " + QByteArray::number(height) +
                   "\n/ColorSpace " + (colors == 1 ? "/DeviceGray" : "/DeviceRGB") +
                   "\n/BitsPerComponent 8\n/Filter " + filter;
    if (QByteArrayView(filter) == "/FlateDecode")
        e += "\n/DecodeParms << /Predictor 15 /Colors " + QByteArray::number(colors) +
             " /BitsPerComponent 8 /Columns " + w + " >>";
    return e;
}

} // namespace

namespace PdfPicture {

struct Encoding::State
{
    QImage picture;
    bool transparent = false;
    std::future<QByteArray> jpeg;
    std::atomic<qint64> jpegSize{kNoLimit}; // the lossless colours may take up to this
    std::atomic<qint64> noLimit{kNoLimit};
    Stream colours;
    Stream mask;
};

Encoding::Encoding(const QImage& given) : m_state(std::make_shared<State>())
{
    State& s = *m_state;
    s.picture = given.format() == QImage::Format_ARGB32 ? given : given.convertToFormat(QImage::Format_ARGB32);
    bool grey = true;
    for (int y = 0; y < s.picture.height() && (grey || !s.transparent); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(s.picture.constScanLine(y));
        for (int x = 0; x < s.picture.width(); ++x) {
            const QRgb p = line[x];
            grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            s.transparent = s.transparent || qAlpha(p) < 255;
        }
    }
    s.colours.channels = grey ? 1 : 3;
    s.mask.channels = 0;
    if (s.picture.isNull())
        return;

    auto jpeg = std::make_shared<std::promise<QByteArray>>();
    s.jpeg = jpeg->get_future();
    const std::shared_ptr<State> state = m_state;
    QThreadPool::globalInstance()->start([state, jpeg] {
        QByteArray data;
        try {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(kJpegQuality);
            if (!writer.write(state->picture))
                data.clear();
        } catch (...) {
            data.clear();
        }
        if (!data.isEmpty())
            state->jpegSize = data.size();
        jpeg->set_value(data);
    });
    startBands(m_state, s.colours, s.jpegSize);
    if (s.transparent)
        startBands(m_state, s.mask, s.noLimit);
}

Encoding::~Encoding()
{
    // The bands refer to the state's streams, which the state keeps.
    if (m_state->jpeg.valid())
        m_state->jpeg.wait();
    for (Stream* stream : {&m_state->colours, &m_state->mask}) {
        for (auto& piece : stream->pieces) {
            if (piece.valid())
                piece.wait();
        }
    }
}

PdfCompactor::Picture Encoding::Result()
{
    State& s = *m_state;
    PdfCompactor::Picture result;
    if (s.picture.isNull() || !s.jpeg.valid())
        return result;
    const QByteArray jpeg = s.jpeg.get();
    const QByteArray lossless = joined(s.colours);
    const int w = s.picture.width(), h = s.picture.height();
    if (!lossless.isEmpty() && (jpeg.isEmpty() || lossless.size() <= jpeg.size())) {
        result.entries = entries(w, h, s.colours.channels, "/FlateDecode");
        result.data = lossless;
    } else if (!jpeg.isEmpty()) {
        result.entries = entries(w, h, 3, "/DCTDecode");
        result.data = jpeg;
    } else {
        return result;
    }
    if (s.transparent) {
        result.maskEntries = entries(w, h, 1, "/FlateDecode");
        result.maskData = joined(s.mask);
        if (result.maskData.isEmpty())
            return {};
    }
    return result;
}

} // namespace PdfPicture
