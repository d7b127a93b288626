/*
 * Checks colour reduction to a palette, first on the quantizer's own result and then on GIF files
 * written and loaded again. Two generated pictures feed the tests, one with a chosen small number
 * of colours and one with far more than a palette can hold. The first kind must survive pixel for
 * pixel. The second can only come close, so it is judged by the average colour of small blocks,
 * because dithering alters single pixels on purpose.
 */
#include "export/ColorQuantizer.h"
#include "export/PictureWriter.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/TestSupport.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A smooth picture with far more than 256 colours.
QImage gradient(int w = 256, int h = 192)
{
    // Both sides must be at least 2, as w - 1 and h - 1 are divisors. At the default width red
    // equals x, so a single row already holds 256 colours.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 255 / (w + h - 2)));
    return image;
}

// A picture of exactly `colors` colours in runs of varying length.
QImage fewColors(int colors)
{
    // A width of 97 is no multiple of 4, so the rows of an 8-bit indexed copy end in padding
    // bytes.
    QImage image(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int i = (x * 7 + y * 13 + (x * y) % 5) % colors;
            // Blue alone keeps the colours apart, since 255 - i differs for each i from 0 to 255.
            // At i = 256 all three channels would repeat those of i = 0, so `colors` must not
            // exceed 256.
            image.setPixel(x, y, qRgb((i * 37) % 256, (i * 91) % 256, 255 - i));
        }
    return image;
}

QSet<QRgb> colorsOf(const QImage& image)
{
    QSet<QRgb> set;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            set.insert(rgb.pixel(x, y));
    return set;
}

// Averages each channel over square blocks and returns the mean difference between the two
// pictures, with the largest one in `worst`. `b` must be at least as large as `a`, and `a` must
// hold one whole block, or the final division is 0 / 0. Strips narrower than a block at the right
// and bottom edges are left out.
double blockMeanDifference(const QImage& a, const QImage& b, int block, int* worst)
{
    const QImage ra = a.convertToFormat(QImage::Format_RGB32), rb = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    int blocks = 0;
    *worst = 0;
    for (int by = 0; by + block <= ra.height(); by += block)
        for (int bx = 0; bx + block <= ra.width(); bx += block) {
            long sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    const QRgb pa = ra.pixel(x, y), pb = rb.pixel(x, y);
                    sa[0] += qRed(pa), sa[1] += qGreen(pa), sa[2] += qBlue(pa);
                    sb[0] += qRed(pb), sb[1] += qGreen(pb), sb[2] += qBlue(pb);
                }
            for (int c = 0; c < 3; ++c) {
                // Integer division drops the fraction: with blocks of 8, sums that differ by 100
                // count as 100 / 64 = 1, and a difference below 64 counts as 0.
                const int d = int(std::abs(sa[c] - sb[c]) / (block * block));
                *worst = std::max(*worst, d);
                total += d;
            }
            ++blocks;
        }
    return total / (blocks * 3);
}

} // namespace

TEST(ColorQuantizer, KeepsEveryColourOfAPictureWithFewEnough)
{
    for (int colors : {1, 2, 17, 255, 256}) {
        const QImage source = fewColors(colors);
        ASSERT_EQ(colorsOf(source).size(), colors);
        const QImage indexed = ColorQuantizer::Quantize(source, 256);
        ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
        EXPECT_EQ(indexed.colorCount(), colors);
        // QImage equality also compares formats, hence the conversion back to RGB32.
        EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), source) << colors << " colours";
    }
}

TEST(ColorQuantizer, ManyColoursBecomeAtMost256CloseOnes)
{
    const QImage source = gradient();
    ASSERT_GT(colorsOf(source).size(), 256);
    const QImage indexed = ColorQuantizer::Quantize(source, 256);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_LE(indexed.colorCount(), 256);
    EXPECT_GT(indexed.colorCount(), 200); // the palette is used, not a handful of grey levels

    // Dithering keeps the colour of every small area.
    int worst = 0;
    const double mean = blockMeanDifference(source, indexed, 8, &worst);
    EXPECT_LT(mean, 1.5);
    EXPECT_LE(worst, 4);

    // And no single pixel is far off.
    const QImage back = indexed.convertToFormat(QImage::Format_RGB32);
    int farthest = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb a = source.pixel(x, y), b = back.pixel(x, y);
            // Takes the largest error in a single channel. The limit is far looser than the one
            // for blocks because dithering lets neighbouring pixels err in opposite directions.
            farthest = std::max({farthest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LT(farthest, 40);
}

TEST(ColorQuantizer, FewerColoursOnRequest)
{
    const QImage indexed = ColorQuantizer::Quantize(gradient(), 16);
    EXPECT_LE(indexed.colorCount(), 16);
    int worst = 0;
    EXPECT_LT(blockMeanDifference(gradient(), indexed, 8, &worst), 6.0);
}

TEST(GifWriter, APictureOfFewColoursRoundTripsExactly)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("gif-exact"));
    RecordingPrompt prompt;
    // A GIF colour table has between 2 and 256 entries, so 1 and 256 are the edge cases.
    for (int colors : {1, 2, 200, 256}) {
        const QString path = dir + QStringLiteral("/card%1.gif").arg(colors);
        const QImage source = fewColors(colors);
        ASSERT_TRUE(PictureWriter::Write(path, source).done());
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), source) << colors << " colours";
    }
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(GifWriter, AManyColouredPictureComesBackAsItsQuantizedSelf)
{
    const QString path = TestSupport::FreshFolder(QStringLiteral("gif-many")) + QStringLiteral("/card.gif");
    RecordingPrompt prompt;
    const QImage source = gradient();
    ASSERT_TRUE(PictureWriter::Write(path, source).done());
    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), source.size());
    EXPECT_LE(colorsOf(back).size(), 256);
    // The expected picture comes from a separate Quantize call with the default colour count, so
    // this holds only while quantizing is repeatable and the writer uses an equivalent setting.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
              ColorQuantizer::Quantize(source).convertToFormat(QImage::Format_RGB32));
    int worst = 0;
    EXPECT_LT(blockMeanDifference(source, back, 8, &worst), 1.5);
}
