#include "HostilePictures.h"

#include "platform/CancelFlag.h"
#include "platform/PictureFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A flag that is set once it has been looked at `looks` times: the decoder
// stops part way, at a point the test chooses.
class CancelAfter : public CancelFlag
{
public:
    explicit CancelAfter(int looks) : m_left(looks) {}
    bool IsCancelled() const override { return m_left-- <= 0; }

private:
    mutable int m_left;
};

QByteArray encoded(const QImage& picture, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(picture));
    return buffer.data();
}

} // namespace

// A JPEG that repeats one scan thousands of times keeps the decoder busy for
// minutes: one of more scans than any camera or program writes is refused
// before it is decoded, and the same picture with fewer still decodes.
TEST(PictureFile, JpegsOfTooManyScansAreRefused)
{
    struct Case
    {
        int scans;
        bool decoded;
    };
    for (const Case c : {Case{10, true}, Case{PictureFile::kMostJpegScans, true},
                         Case{PictureFile::kMostJpegScans + 1, false}, Case{10000, false}}) {
        SCOPED_TRACE(c.scans);
        const QByteArray jpeg = HostilePictures::JpegWithScans(c.scans);
        EXPECT_EQ(PictureFile::JpegScans(jpeg), std::min(c.scans, PictureFile::kMostJpegScans + 1));
        EXPECT_EQ(PictureFile::AnnouncedSize(jpeg).isValid(), c.decoded);
        const QImage picture = PictureFile::Decode(jpeg);
        EXPECT_EQ(picture.isNull(), !c.decoded);
        if (c.decoded) {
            EXPECT_EQ(picture.size(), QSize(64, 48));
        }
    }
    // A camera's single scan, with its restart markers and stuffed bytes.
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(0xFF8040C0);
    EXPECT_EQ(PictureFile::JpegScans(encoded(photo, "jpeg")), 1);
    EXPECT_EQ(PictureFile::JpegScans(encoded(photo, "png")), 0);
}

// A bitmap stored top row first announces a negative height: its size is
// the picture's, so the budget and the offers hold for it before decoding.
TEST(PictureFile, TopDownBitmapsAnnounceTheirSize)
{
    const QByteArray bmp = HostilePictures::TopDownBmp(QSize(300, 200), 0x336699);
    EXPECT_EQ(PictureFile::AnnouncedSize(bmp), QSize(300, 200));
    const QImage picture = PictureFile::Decode(bmp);
    ASSERT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(picture.pixel(10, 10), 0xFF336699u);
    // Too wide for the budget: refused by its header.
    EXPECT_EQ(PictureFile::AnnouncedSize(HostilePictures::TopDownBmp(QSize(40000, 2), 0)), QSize(40000, 2));
    EXPECT_TRUE(PictureFile::Decode(HostilePictures::TopDownBmp(QSize(40000, 2), 0)).isNull());
}

// PNGs of 16 bits a channel decode within the pixel budget, as 32-bit ARGB
// (Qt would take 8 bytes a pixel and refuse the larger ones), with their
// colours and transparency; one past the budget is refused by its header.
TEST(PictureFile, SixteenBitPngsDecodeWithinThePixelBudget)
{
    struct Case
    {
        const char* name;
        QSize size;
        int colorType;
        QByteArray pixel;
        QRgb expected;
    };
    const Case cases[] = {
        {"RGB, 10000 x 9000", QSize(10000, 9000), 2, QByteArray("\xff\xff\x80\x80\x00\x00", 6), 0xFFFF8000},
        {"RGBA", QSize(30, 20), 6, QByteArray("\x00\x00\xff\xff\x00\x00\x80\x80", 8), 0x8000FF00},
        {"grey", QSize(30, 20), 0, QByteArray("\x40\x40", 2), 0xFF404040},
        {"grey and alpha", QSize(30, 20), 4, QByteArray("\xc0\xc0\x00\x00", 4), 0x00C0C0C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = HostilePictures::UniformPng(c.size, 16, c.colorType, c.pixel);
        EXPECT_EQ(PictureFile::AnnouncedSize(png), c.size);
        const QImage picture = PictureFile::Decode(png);
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(picture.pixel(0, 0), c.expected);
        EXPECT_EQ(picture.pixel(c.size.width() - 1, c.size.height() - 1), c.expected);
    }
    const QByteArray small = HostilePictures::UniformPng(QSize(40, 30), 16, 2, QByteArray(6, '\x7f'));
    EXPECT_EQ(PictureFile::Decode(small, QSize(20, 15)).size(), QSize(20, 15));
    // A header past the budget is refused before anything is decoded.
    QByteArray beyond = small;
    qToBigEndian<quint32>(16000, beyond.data() + 16);
    qToBigEndian<quint32>(9000, beyond.data() + 20);
    EXPECT_EQ(PictureFile::AnnouncedSize(beyond), QSize(16000, 9000));
    EXPECT_TRUE(PictureFile::Decode(beyond).isNull());
    // Cut short: refused, not a half picture.
    EXPECT_TRUE(PictureFile::Decode(small.left(small.size() - 20)).isNull());
}

// The decoders look at the cancel flag as they read: a cancelled decode
// stops and gives no picture.
TEST(PictureFile, ACancelledDecodeGivesNothing)
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(0xFF204060);
    const QByteArray files[] = {
        encoded(photo, "jpeg"),
        encoded(photo, "png"),
        encoded(photo, "bmp"),
        HostilePictures::UniformPng(QSize(400, 300), 16, 2, QByteArray(6, '\x20')),
    };
    for (const QByteArray& bytes : files) {
        EXPECT_FALSE(PictureFile::Decode(bytes, QSize(), nullptr).isNull());
        const CancelAfter atOnce(0);
        EXPECT_TRUE(PictureFile::Decode(bytes, QSize(), &atOnce).isNull());
        const CancelAfter partWay(3);
        EXPECT_TRUE(PictureFile::Decode(bytes, QSize(), &partWay).isNull());
    }
}

// A photo's file may say how large it prints (600 x 600 pixels at 300 dpi
// is 2 inches): decoded smaller, as the offer to reduce a large photo does
// it, the picture still says 2 inches, whatever its format. A picture whose
// file gives no resolution says none.
TEST(PictureFile, APictureDecodedSmallerKeepsItsPrintSize)
{
    constexpr int k300Dpi = 11811; // dots per metre
    QImage photo(600, 600, QImage::Format_RGB32);
    photo.fill(0xFF3070B0);
    photo.setDotsPerMeterX(k300Dpi);
    photo.setDotsPerMeterY(k300Dpi);
    QImage deep = photo.convertToFormat(QImage::Format_RGBA64);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"png", encoded(photo, "png")},
        {"jpeg", encoded(photo, "jpeg")},
        {"bmp", encoded(photo, "bmp")},
        {"tiff", encoded(photo, "tiff")},
        {"png of 16 bits a channel", encoded(deep, "png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage whole = PictureFile::Decode(c.bytes);
        ASSERT_EQ(whole.size(), QSize(600, 600));
        EXPECT_NEAR(PictureFile::FileResolution(whole).width(), 300.0, 0.01);
        EXPECT_NEAR(PictureFile::FileResolution(whole).height(), 300.0, 0.01);
        const QImage smaller = PictureFile::Decode(c.bytes, QSize(300, 200));
        ASSERT_EQ(smaller.size(), QSize(300, 200));
        EXPECT_NEAR(PictureFile::FileResolution(smaller).width(), 150.0, 0.05);
        EXPECT_NEAR(PictureFile::FileResolution(smaller).height(), 100.0, 0.05);
    }
    // Made in memory, or read from a file that says nothing of it: nothing
    // is known of its print size.
    EXPECT_TRUE(PictureFile::FileResolution(QImage(40, 30, QImage::Format_ARGB32)).isNull());
    for (const int depth : {8, 16}) {
        SCOPED_TRACE(depth);
        const QByteArray silent =
            HostilePictures::UniformPng(QSize(40, 30), depth, 2, QByteArray(depth / 8 * 3, '\x7f'));
        EXPECT_TRUE(PictureFile::FileResolution(PictureFile::Decode(silent)).isNull());
        EXPECT_TRUE(PictureFile::FileResolution(PictureFile::Decode(silent, QSize(20, 15))).isNull());
    }
}
