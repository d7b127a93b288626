/*
 * Writes a picture as a GIF with a single image, using giflib and sending the bytes to a
 * QIODevice. Write reduces the picture to indexed colours, copies their table into a giflib colour
 * map, then puts out the screen description, the image description and the rows in that order,
 * stopping at the first failure. Once the map is made, each way out has to free it.
 */
#include "export/GifWriter.h"

#include "export/ColorQuantizer.h"

#include <QIODevice>
#include <gif_lib.h>
#include <vector>

namespace {

constexpr int kLargestSide = 65535;

int writeToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    const qint64 written = device->write(reinterpret_cast<const char*>(data), length);
    // giflib takes a count other than `length` as a failure, so a short write and the -1 of a
    // failed one both become 0.
    return written == length ? length : 0;
}

bool failWith(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool GifWriter::Write(const QImage& picture, QIODevice& device, QString* error)
{
    if (picture.isNull())
        return failWith(error, QStringLiteral("There is no picture to write."));
    if (picture.width() > kLargestSide || picture.height() > kLargestSide)
        return failWith(error, QStringLiteral("A GIF picture is at most 65535 pixels on a side; this one is "
                                              "%1 x %2.")
                                   .arg(picture.width())
                                   .arg(picture.height()));

    QImage indexed = ColorQuantizer::Quantize(picture, 256);
    const QList<QRgb> table = indexed.colorTable();

    // The colour map of a GIF holds a power of two entries.
    int bits = 1;
    // Five colours give 3 bits and 8 entries, the last three black; a single colour still gets 2
    // entries.
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colors(size_t(1) << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < table.size(); ++i)
        colors[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                         GifByteType(qBlue(table[i]))};
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    if (!map)
        return failWith(error, QStringLiteral("Out of memory."));

    int status = 0;
    GifFileType* gif = EGifOpen(&device, writeToDevice, &status);
    if (!gif) {
        GifFreeMapObject(map);
        return failWith(error, QString::fromLatin1(GifErrorString(status)));
    }
    // giflib copies the map, so this one stays ours to free. The image brings no map of its own
    // and uses the screen's.
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Row by row, because QImage pads its rows to 4 bytes and the padding must not be written.
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_OK;
    // Read before closing, which frees `gif`.
    const int failure = gif->Error;
    // Closing writes the trailer and frees the writer, also after an error.
    if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
        ok = false;
    } else if (!ok) {
        // The first error is the one reported, not what closing made of it.
        status = failure;
    }
    GifFreeMapObject(map);
    if (!ok)
        return failWith(error, QString::fromLatin1(GifErrorString(status)));
    return true;
}
