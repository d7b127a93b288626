#include "platform/Png16.h"

#include "platform/CancelFlag.h"

#include <QtEndian>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace Png16 {

namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kHeaderEnd = 26; // signature, IHDR's length and name, width, height, depth

struct Source
{
    const QByteArray& bytes;
    qsizetype at;
    const CancelFlag* cancel;
};

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // A cancel ends the decoding as damage does: libpng's error jumps out.
    if (CancelFlag::IsSet(source->cancel) || length > size_t(source->bytes.size() - source->at))
        png_error(png, "no more bytes");
    std::memcpy(out, source->bytes.constData() + source->at, length);
    source->at += qsizetype(length);
}

void quietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp) {}

// Reads the rows into `image`, which it allocates once the header is read.
// libpng reports damage by jumping back here; nothing of C++ with a
// destructor lives in this frame, so the jump skips none.
bool readInto(png_structp png, png_infop info, QImage* image, const CancelFlag* cancel)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (depth != 16 || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return false;
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    const bool transparentColor = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColor)
        png_set_tRNS_to_alpha(png);
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColor;
    // ARGB32 is B, G, R, A in memory on a little-endian machine, A, R, G, B
    // on a big-endian one.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        if (alpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;
    *image = QImage(int(width), int(height), QImage::Format_ARGB32);
    if (image->isNull())
        return false;
    // The resolution the file gives, as Qt's own reader takes it.
    png_uint_32 perMeterX = 0, perMeterY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &perMeterX, &perMeterY, &unit) != 0 && unit == PNG_RESOLUTION_METER &&
        perMeterX > 0 && perMeterY > 0 && perMeterX <= 0x7FFFFFFF && perMeterY <= 0x7FFFFFFF) {
        image->setDotsPerMeterX(int(perMeterX));
        image->setDotsPerMeterY(int(perMeterY));
    }
    // An interlaced picture comes in several passes over the whole picture,
    // each filling in the rows it has.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < int(height); ++y) {
            if (CancelFlag::IsSet(cancel))
                return false;
            png_read_row(png, image->scanLine(y), nullptr);
        }
    }
    return true;
}

} // namespace

bool IsPng16(const QByteArray& bytes, QSize* size)
{
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.constData(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(bytes.constData() + 12, "IHDR", 4) != 0 || quint8(bytes[24]) != 16)
        return false;
    const quint32 width = qFromBigEndian<quint32>(bytes.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(bytes.constData() + 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return false;
    if (size)
        *size = QSize(int(width), int(height));
    return true;
}

QImage Decode(const QByteArray& bytes, const CancelFlag* cancel)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    Source source{bytes, 0, cancel};
    png_set_read_fn(png, &source, readBytes);
    QImage image;
    const bool read = readInto(png, info, &image, cancel);
    png_destroy_read_struct(&png, &info, nullptr);
    return read ? image : QImage();
}

} // namespace Png16
