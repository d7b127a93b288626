/*
 * Tests loading pictures from files and decoding them from bytes in memory. Readable pictures must
 * come out in ARGB32 with their size and colours kept, while damaged or oversized ones must come
 * out as a null image. Ordinary inputs are encoded by Qt's own writer, while those that claim a
 * huge size are put together by hand from byte helpers. Tests of LoadPictureFile first write their
 * bytes into a folder of their own and then load by path; the others hand the bytes straight to
 * PictureFile::Decode.
 */
#include "../common/TestSupport.h"

#include "platform/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Two flat halves, red for x 0 to 19 and blue for x 20 to 39, so a test can tell left from right
// after decoding. Tests that read its pixels rely on the seam at x = 20.
QImage sample()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, x < 20 ? 0xFFFF0000 : 0xFF0000FF);
    return image;
}

// The QFile closes when it goes out of scope, so the bytes are flushed before the caller opens the
// returned path. EXPECT is used because gtest's ASSERT macros only work in functions returning
// void.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A format whose Qt plugin is absent, as TIFF's may be, fails here with the writer's own message
// rather than later as a puzzling null picture.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << writer.errorString().toStdString();
    return bytes;
}

// Bitwise CRC-32 as PNG chunks use it, lowest bit first.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        // The cast stops a signed char such as 0x89 from being sign-extended into the upper 24
        // bits.
        crc ^= quint8(ch);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers big-endian. The array must already hold four bytes, since the conversion
// writes through the raw pointer.
QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}

// The same for BMP, whose numbers are little-endian.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// The start of a PNG whose header announces a picture of w x h, with
// correct checksums, followed by a little image data.
QByteArray pngClaiming(quint32 w, quint32 h)
{
    const QByteArray ihdr = QByteArray("IHDR") + be32(w) + be32(h) + QByteArray::fromHex("0806000000");
    // A chunk's length counts its data alone, here 4 + 4 + 5 = 13, while its checksum covers the
    // type name and the data.
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + be32(13) + ihdr + be32(crc32(ihdr));
    const QByteArray idat = QByteArray("IDAT") + QByteArray::fromHex("789c636000000002000100");
    // Minus 4 leaves the type name out of the length.
    png += be32(idat.size() - 4) + idat + be32(crc32(idat));
    return png;
}

// A BMP header announcing w x h at 32 bits, with nearly no pixels behind it.
QByteArray bmpClaiming(quint32 w, quint32 h)
{
    QByteArray info = le32(40) + le32(w) + le32(h) + QByteArray::fromHex("0100") +
                      QByteArray::fromHex("2000") + le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) +
                      le32(0);
    // The pixels start at 54, after 14 bytes of file header and 40 of info. The file size of 54 +
    // 16 is true; only the width and height promise more than the 16 bytes that follow.
    QByteArray bmp = QByteArray("BM") + le32(54 + 16) + le32(0) + le32(54) + info;
    return bmp + QByteArray(16, '\x7f');
}

// A GIF of one red pixel (Qt reads GIF but does not write it).
const QByteArray kRedPixelGif =
    QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000002c000000"
                        "00010001000002024401003b");

} // namespace

TEST(PictureFile, ReadsEveryCommonFormat)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("picture-file-formats"));
    struct Case
    {
        // Serves both as the writer's format name and as the file's extension.
        const char* format;
        int tolerance; // JPEG is lossy
    };
    for (const Case k : {Case{"png", 0}, Case{"jpg", 40}, Case{"bmp", 0}, Case{"tiff", 0}}) {
        SCOPED_TRACE(k.format);
        const QString path =
            writeFile(folder, QStringLiteral("sample.") + k.format, encoded(sample(), k.format));
        const QImage image = LoadPictureFile(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(40, 30));
        EXPECT_EQ(image.format(), QImage::Format_ARGB32);
        // Both samples keep well away from the seam at x = 20, where JPEG's block coding could
        // blend red and blue beyond the tolerance.
        const QRgb left = image.pixel(5, 15), right = image.pixel(35, 15);
        EXPECT_NEAR(qRed(left), 255, k.tolerance);
        EXPECT_NEAR(qBlue(left), 0, k.tolerance);
        EXPECT_NEAR(qBlue(right), 255, k.tolerance);
        EXPECT_NEAR(qRed(right), 0, k.tolerance);
        EXPECT_EQ(qAlpha(left), 255);
    }
    const QImage gif = LoadPictureFile(writeFile(folder, QStringLiteral("red.gif"), kRedPixelGif));
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(gif.size(), QSize(1, 1));
    EXPECT_EQ(gif.format(), QImage::Format_ARGB32);
    EXPECT_EQ(gif.pixel(0, 0), 0xFFFF0000u);
}

TEST(PictureFile, KeepsTransparencyUnpremultiplied)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x00FFFFFF);
    // Premultiplied, this pixel would read 0x80804000, so the exact comparison below catches a
    // picture left in that form.
    image.setPixel(1, 0, 0x80FF8000);
    const QString folder = TestSupport::FreshFolder(QStringLiteral("picture-file-alpha"));
    const QImage back =
        LoadPictureFile(writeFile(folder, QStringLiteral("alpha.png"), encoded(image, "png")));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(1, 0), 0x80FF8000u);
}

TEST(PictureFile, BadFilesGiveNoPicture)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("picture-file-bad"));
    const QByteArray png = encoded(sample(), "png");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The 40 bytes of header-only.png hold the 8-byte signature, the 25-byte IHDR chunk and 7
    // bytes of the next chunk, so its size can be read but no pixels can.
    const Case cases[] = {
        {"empty.png", QByteArray()},
        {"truncated.png", png.left(png.size() / 2)},
        {"header-only.png", png.left(40)},
        {"text.png", QByteArray("this is not a picture at all")},
        {"huge.png", pngClaiming(100000, 100000)},
        {"wide.png", pngClaiming(40000, 1)},
        {"large.png", pngClaiming(30000, 30000)}, // sides allowed, 3.6 GB of pixels not
        {"huge.bmp", bmpClaiming(60000, 60000)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(LoadPictureFile(writeFile(folder, QString::fromLatin1(k.name), k.bytes)).isNull());
    }
    EXPECT_TRUE(LoadPictureFile(folder + QStringLiteral("/missing.png")).isNull());
    EXPECT_TRUE(LoadPictureFile(folder).isNull()); // a folder
}

// A well-formed picture longer than the longest side taken is refused; one
// just inside it loads.
TEST(PictureFile, LongestSideIsLimited)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("picture-file-long"));
    // One pixel high and fully encoded, so the length of its side is the only thing that sets it
    // apart from the picture that loads.
    QImage tooLong(PictureFile::kLongestSide + 1, 1, QImage::Format_ARGB32);
    tooLong.fill(0xFF00FF00);
    EXPECT_TRUE(
        LoadPictureFile(writeFile(folder, QStringLiteral("long.png"), encoded(tooLong, "png"))).isNull());
    QImage longest(PictureFile::kLongestSide, 1, QImage::Format_ARGB32);
    longest.fill(0xFF00FF00);
    EXPECT_EQ(
        LoadPictureFile(writeFile(folder, QStringLiteral("longest.png"), encoded(longest, "png"))).size(),
        longest.size());
}

// Small files that decode to enormous pictures are refused before their
// pixels are allocated: a real one-bit PNG of 12000 x 12000 (144 million
// pixels, past the budget, in a few kilobytes) and a GIF of a few bytes that
// claims 65535 x 65535.
TEST(PictureFile, DecompressionBombsAreRefused)
{
    constexpr quint32 side = 12000;
    // Each row is one filter byte and 12000 / 8 = 1500 bytes of pixels, about 18 MB of zeros in
    // all, which deflate shrinks roughly a thousandfold.
    QByteArray rows(qsizetype(side) * (1 + side / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // qCompress puts the length first
    QByteArray ihdr = QByteArray("IHDR") + be32(side) + be32(side) + QByteArray::fromHex("0100000000");
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + be32(13) + ihdr + be32(crc32(ihdr));
    const QByteArray idat = QByteArray("IDAT") + zlib;
    png += be32(zlib.size()) + idat + be32(crc32(idat));
    const QByteArray iend("IEND");
    // The closing chunk makes the PNG complete, so a refusal cannot be put down to a cut-off file.
    png += be32(0) + iend + be32(crc32(iend));
    ASSERT_LT(png.size(), 100 * 1024);
    // Shows that the header is understood, so the null picture below comes from its size and not
    // from a malformed start.
    ASSERT_EQ(PictureFile::AnnouncedSize(png), QSize(side, side));
    EXPECT_TRUE(PictureFile::Decode(png).isNull());

    const QByteArray gif =
        QByteArray::fromHex("474946383961ffffffff800000ff000000000021f90400000000002c00000000"
                            "ffffffff0002024401003b");
    EXPECT_TRUE(PictureFile::Decode(gif).isNull());
    // Every decode holds Qt's own readers to the same budget.
    EXPECT_EQ(QImageReader::allocationLimit(), PictureFile::kAllocationLimitMiB);
}

TEST(PictureFile, DecodesAtAReducedSize)
{
    const QByteArray png = encoded(sample(), "png");
    EXPECT_EQ(PictureFile::AnnouncedSize(png), QSize(40, 30));
    const QImage half = PictureFile::Decode(png, QSize(20, 15));
    ASSERT_EQ(half.size(), QSize(20, 15));
    EXPECT_EQ(half.format(), QImage::Format_ARGB32);
    // Halving moves the seam to x = 10, and x = 3 and x = 17 both lie 7 pixels from it, so
    // smoothing cannot tint them and the colours can be compared exactly.
    EXPECT_EQ(half.pixel(3, 7), 0xFFFF0000u);
    EXPECT_EQ(half.pixel(17, 7), 0xFF0000FFu);
}
