/*
 * Turns a picture into the dictionary entries and stream data of a PDF image, choosing the smaller
 * of a lossless and a JPEG form. Encode() scans the pixels for colour and transparency, starts the
 * JPEG on the thread pool and meanwhile filters and deflates the rows itself through deflated().
 * The two sides share the JPEG's size, which becomes the limit of the lossless stream as soon as
 * it is known. Transparency goes into a separate lossless mask.
 */
#include "export/PdfPicture.h"

#include "export/PngFilter.h"
#include "paralleldeflate/ParallelDeflate.h"

#include <QBuffer>
#include <QImageWriter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <memory>

namespace {

// The quality Qt's PDF writer gives the pictures it puts in as JPEG.
constexpr int kPdfJpegQuality = 94;
// Rows are filtered and deflated in bands of about this many bytes.
constexpr qsizetype kBandBytes = 512 * 1024;
// Stands for a JPEG size not known yet, or not to be had because the JPEG failed.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// Row y of `picture` as grey (1 channel), RGB (3) or its alpha alone (0).
void extractRow(const QImage& picture, int y, int channels, uchar* out)
{
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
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

// The picture's rows in `channels` (as extractRow takes them) filtered and
// deflated into one zlib stream; empty when it failed or came to more than
// `limit` bytes.
QByteArray deflated(const QImage& picture, int channels, const std::atomic<qint64>& limit)
{
    // Declared before `deflate`, so that it outlives the object whose callback writes to it. The
    // limit is read afresh for each piece, as it can drop while the stream grows.
    QByteArray out;
    ParallelDeflate deflate([&out, &limit](const QByteArray& bytes) {
        out += bytes;
        return out.size() <= limit.load();
    });
    const int bytesPerPixel = std::max(channels, 1);
    const int length = picture.width() * bytesPerPixel;
    // At 2480 RGB pixels a row takes 7440 bytes plus one for its filter type, so a band has 524288
    // / 7441 = 70 rows. A row larger than a band still gets a band of its own.
    const int rows = int(std::clamp<qsizetype>(kBandBytes / (length + 1), 1, picture.height()));
    for (int from = 0; from < picture.height(); from += rows) {
        const int to = std::min(picture.height(), from + rows);
        const bool added = deflate.Add(
            [&picture, channels, bytesPerPixel, length, from, to](QByteArray& filtered) {
                filtered.resize(qsizetype(to - from) * (length + 1));
                QByteArray rowBytes[2] = {QByteArray(length, Qt::Uninitialized),
                                          QByteArray(length, Qt::Uninitialized)};
                QByteArray scratch;
                // A band fetches the row above it itself, so it needs nothing from the band
                // before. Rows alternate between two buffers: for a band from row 70, row 69 goes
                // into buffer 1 and row 70 into buffer 0, with buffer 1 as the row above.
                if (from > 0)
                    extractRow(picture, from - 1, channels, reinterpret_cast<uchar*>(rowBytes[(from - 1) % 2].data()));
                for (int y = from; y < to; ++y) {
                    auto* row = reinterpret_cast<uchar*>(rowBytes[y % 2].data());
                    extractRow(picture, y, channels, row);
                    const uchar* above = y > 0 ? reinterpret_cast<const uchar*>(rowBytes[(y + 1) % 2].constData()) : nullptr;
                    PngFilter::FilterRow(row, above, length, bytesPerPixel,
                                         reinterpret_cast<uchar*>(filtered.data()) + qsizetype(y - from) * (length + 1),
                                         scratch);
                }
                return true;
            },
            to == picture.height());
        if (!added)
            break;
    }
    // What `out` holds by now may be a stream cut short, so it is dropped and not returned.
    if (!deflate.Finish()) {
        deflate.Abandon();
        return {};
    }
    return out;
}

QByteArray entries(int width, int height, int colors, const char* filter)
{
    const QByteArray w = QByteArray::number(width);
    QByteArray e = "/Type /XObject\n/Subtype /Image\n/Width " + w + "\n/Height " + QByteArray::number(height) +
                   "\n/ColorSpace " + (colors == 1 ? "/DeviceGray" : "/DeviceRGB") +
                   "\n/BitsPerComponent 8\n/Filter " + filter;
    // These values must match how deflated() laid out the rows, or a reader would split them in
    // the wrong places: 100 RGB pixels make rows of 301 bytes. JPEG data describes itself and
    // needs none.
    if (QByteArrayView(filter) == "/FlateDecode")
        e += "\n/DecodeParms << /Predictor 15 /Colors " + QByteArray::number(colors) +
             " /BitsPerComponent 8 /Columns " + w + " >>";
    return e;
}

} // namespace

namespace PdfPicture {

// A null picture, or one that could not be encoded, gives a Picture with nothing in it.
PdfCompactor::Picture Encode(const QImage& given)
{
    PdfCompactor::Picture result;
    if (given.isNull())
        return result;
    const QImage picture =
        given.format() == QImage::Format_ARGB32 ? given : given.convertToFormat(QImage::Format_ARGB32);
    bool grey = true, transparent = false;
    // Stops early only when a coloured and a transparent pixel have both been found; an opaque
    // grey picture is read to its end.
    for (int y = 0; y < picture.height() && (grey || !transparent); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            transparent = transparent || qAlpha(p) < 255;
        }
    }

    // The JPEG on the pool while the rows deflate; the lossless stream stops
    // once it is known to be the larger.
    struct Jpeg
    {
        std::promise<QByteArray> data;
        std::atomic<qint64> size{kNoLimit};
    };
    // Shared with the job, so it stays alive for the job even if an exception ends Encode() first.
    const auto jpeg = std::make_shared<Jpeg>();
    std::future<QByteArray> jpegReady = jpeg->data.get_future();
    QThreadPool::globalInstance()->start([jpeg, picture] {
        QByteArray data;
        // No exception may skip set_value() below: Encode() keeps the promise alive and would wait
        // for it forever.
        try {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(kPdfJpegQuality);
            if (!writer.write(picture))
                data.clear();
        } catch (...) {
            data.clear();
        }
        // A failed JPEG must not set size 0, which would stop the lossless stream that is then the
        // only choice.
        if (!data.isEmpty())
            jpeg->size = data.size();
        jpeg->data.set_value(data);
    });
    const int colours = grey ? 1 : 3;
    const QByteArray lossless = deflated(picture, colours, jpeg->size);
    const QByteArray lossy = jpegReady.get();

    const int w = picture.width(), h = picture.height();
    // The sizes are compared again because the JPEG may have finished after the lossless stream.
    // With a JPEG of 40000 bytes, a lossless stream of 40000 wins and one of 40001 loses.
    if (!lossless.isEmpty() && (lossy.isEmpty() || lossless.size() <= lossy.size())) {
        result.entries = entries(w, h, colours, "/FlateDecode");
        result.data = lossless;
    } else if (!lossy.isEmpty()) {
        // Three colours even for a grey picture, since the JPEG is written from the 32-bit colour
        // picture.
        result.entries = entries(w, h, 3, "/DCTDecode");
        result.data = lossy;
    } else {
        return result;
    }
    // The mask has no JPEG to compete with, hence no limit. If it fails the whole result is given
    // up, as the picture would otherwise be drawn opaque.
    if (transparent) {
        const std::atomic<qint64> noLimit{kNoLimit};
        result.maskEntries = entries(w, h, 1, "/FlateDecode");
        result.maskData = deflated(picture, 0, noLimit);
        if (result.maskData.isEmpty())
            return {};
    }
    return result;
}

} // namespace PdfPicture
