// The PDF library on its own, called directly.
#include "libs/pagewell/pagewell.h"

#include "export/PngBandWriter.h"

#include "PdfTools.h"
#include "tests/common/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QString errorOf(int32_t doc)
{
    char buffer[512];
    GetErrorMsg(doc, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// A document with the output file and page size set.
int32_t newDocument(const QString& pdf, int width, int height)
{
    const int32_t doc = CreatePdf(0, 0);
    EXPECT_NE(doc, 0) << errorOf(0).toStdString();
    EXPECT_EQ(SetStrProp(doc, PW_STR_FILE_NAME, pdf.toUtf8().constData()), PW_OK);
    EXPECT_EQ(SetNumProp(doc, PW_NUM_PAGE_WIDTH, width), PW_OK);
    EXPECT_EQ(SetNumProp(doc, PW_NUM_PAGE_HEIGHT, height), PW_OK);
    return doc;
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Four coloured quarters and a one-pixel black grid every 10 pixels: any
// resampling or lossy compression shows on the grid lines.
QImage testPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb c = x < w / 2 ? (y < h / 2 ? qRgb(230, 30, 30) : qRgb(30, 200, 40))
                               : (y < h / 2 ? qRgb(20, 40, 220) : qRgb(250, 220, 10));
            if (x % 10 == 5 || y % 10 == 5)
                c = qRgb(0, 0, 0);
            image.setPixel(x, y, c);
        }
    return image;
}

// Blocks of `block` pixels square, each of its own colour: rows, columns
// and channels that come out swapped, shifted or mirrored all show, and the
// middle of a block stays its colour on a page a reader resamples.
QImage noisyPicture(int w, int h, int seed, int block = 1)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int bx = x / block, by = y / block;
            image.setPixel(x, y, qRgb((bx * 7 + seed) & 0xFF, (by * 13 + bx * seed) & 0xFF, (bx ^ by) & 0xFF));
        }
    return image;
}

// A 24-bit bitmap of `image` with its top row first (a negative height),
// the order the page pictures' writer does not use.
QByteArray topDownBitmap(const QImage& image)
{
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    QByteArray bmp(54 + qsizetype(stride) * image.height(), '\0');
    auto put = [&](int at, qint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, qint32(bmp.size()));
    put(10, 54);
    put(14, 40);
    put(18, image.width());
    put(22, -image.height());
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            char* p = bmp.data() + 54 + qsizetype(y) * stride + 3 * x;
            p[0] = char(qBlue(c));
            p[1] = char(qGreen(c));
            p[2] = char(qRed(c));
        }
    return bmp;
}

int bitmapDepth(const QString& file)
{
    const QByteArray head = readBytes(file).left(30);
    return head.size() == 30 && head.startsWith("BM") ? quint8(head[28]) : 0;
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A PNG as the page pictures' writer makes it, `bandRows` rows a band: its
// rows in several IDAT chunks, each row with the filter that suits it.
QByteArray bandedPng(const QImage& image, int bandRows, int dotsPerInch = 100)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PngBandWriter writer(buffer, image.size(), dotsPerInch);
    for (int y = 0; y < image.height(); y += bandRows)
        EXPECT_TRUE(writer.AddBand(image.copy(0, y, image.width(), std::min(bandRows, image.height() - y))));
    EXPECT_TRUE(writer.Finish()) << writer.ErrorString().toStdString();
    return buffer.data();
}

struct PngChunk
{
    QByteArray type;
    qsizetype at; // where its length starts
    qsizetype length;
};

QList<PngChunk> pngChunks(const QByteArray& png)
{
    QList<PngChunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(png.constData() + at));
        chunks.append({png.mid(at + 4, 4), at, length});
        at += 12 + length;
    }
    return chunks;
}

QByteArray idatData(const QByteArray& png)
{
    QByteArray data;
    for (const PngChunk& c : pngChunks(png))
        if (c.type == "IDAT")
            data += png.mid(c.at + 8, c.length);
    return data;
}

// Sets the CRC of `chunk` right again after its bytes were changed.
void fixCrc(QByteArray& png, const PngChunk& chunk)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + chunk.at + 4),
                            uInt(chunk.length + 4));
    qToBigEndian(quint32(crc), png.data() + chunk.at + 8 + chunk.length);
}

// The streams of the image objects whose rows keep their own PNG filters
// (predictor 15), in the order they are in the file.
QList<QByteArray> copiedStreams(const QString& pdf)
{
    const QByteArray bytes = readBytes(pdf);
    QList<QByteArray> streams;
    for (qsizetype at = bytes.indexOf("/Predictor 15"); at >= 0; at = bytes.indexOf("/Predictor 15", at + 1)) {
        const qsizetype lengthAt = bytes.lastIndexOf("/Length ", at);
        const qsizetype streamAt = bytes.indexOf("stream\n", at);
        if (lengthAt < 0 || streamAt < 0)
            break;
        const qsizetype end = bytes.indexOf('\n', lengthAt);
        const qsizetype length = bytes.mid(lengthAt + 8, end - lengthAt - 8).trimmed().toLongLong();
        streams.append(bytes.mid(streamAt + 7, length));
    }
    return streams;
}

} // namespace

TEST(Pagewell, PagesSectionsAndPropertiesReachTheFile)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-pages"));
    const QString pdf = dir + QStringLiteral("/pages.pdf");
    // 2540 x 1270 units are 720 x 360 points exactly.
    const int32_t doc = newDocument(pdf, 2540, 1270);
    EXPECT_EQ(SetStrProp(doc, PW_STR_PRODUCER, "https://cards.example/producer"), PW_OK);
    EXPECT_EQ(SetStrProp(doc, PW_STR_TITLE, "Grüße"), PW_OK);
    EXPECT_EQ(GetNumProp(doc, PW_NUM_PAGE_NUMBER), 0);

    ASSERT_EQ(BeginDoc(doc), PW_OK) << errorOf(doc).toStdString();
    EXPECT_EQ(GetNumProp(doc, PW_NUM_PAGE_NUMBER), 1);
    // A new page keeps the size of its section even after the size changed.
    EXPECT_EQ(SetNumProp(doc, PW_NUM_PAGE_WIDTH, 1016), PW_OK);
    EXPECT_EQ(SetNumProp(doc, PW_NUM_PAGE_HEIGHT, 2032), PW_OK);
    EXPECT_EQ(NewPage(doc), PW_OK);
    EXPECT_EQ(NewSection(doc), PW_OK);
    EXPECT_EQ(GetNumProp(doc, PW_NUM_PAGE_COUNT), 3);
    EXPECT_EQ(GetNumProp(doc, PW_NUM_SECTION_COUNT), 2);
    ASSERT_EQ(EndDoc(doc), PW_OK) << errorOf(doc).toStdString();
    EXPECT_EQ(FreePdf(doc), PW_OK);

    const PdfTools::Info info = PdfTools::Read(pdf);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.pages, 3);
    ASSERT_EQ(info.pageSizes.size(), 3);
    EXPECT_EQ(info.pageSizes[0], QSizeF(720, 360));
    EXPECT_EQ(info.pageSizes[1], QSizeF(720, 360));
    EXPECT_EQ(info.pageSizes[2], QSizeF(288, 576));
    EXPECT_EQ(info.producer, QStringLiteral("https://cards.example/producer"));
    EXPECT_EQ(info.title, QStringLiteral("Grüße"));
    // Only the finished file is left: no temporary file beside it.
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("pages.pdf")});
}

TEST(Pagewell, VersionAndResolutionOfANewDocument)
{
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("pagewell-version")) + QStringLiteral("/v.pdf");
    EXPECT_EQ(CreatePdf(13, 0), 0);
    EXPECT_FALSE(errorOf(0).isEmpty());
    EXPECT_EQ(CreatePdf(0, 50), 0);

    const int32_t doc = CreatePdf(16, 600);
    ASSERT_NE(doc, 0);
    EXPECT_EQ(GetNumProp(doc, PW_NUM_RESOLUTION), 600);
    EXPECT_EQ(SetStrProp(doc, PW_STR_FILE_NAME, pdf.toUtf8().constData()), PW_OK);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    ASSERT_EQ(EndDoc(doc), PW_OK);
    FreePdf(doc);
    EXPECT_EQ(PdfTools::Read(pdf).version, QStringLiteral("1.6"));
    // The defaults: one A4 page.
    EXPECT_EQ(PdfTools::Read(pdf).pageSizes, QList<QSizeF>{QSizeF(595, 842)});
}

TEST(Pagewell, RefusesWhatItCannotDo)
{
    EXPECT_EQ(BeginDoc(987654), PW_ERR_HANDLE);
    EXPECT_FALSE(errorOf(987654).isEmpty());
    EXPECT_EQ(FreePdf(987654), PW_ERR_HANDLE);
    EXPECT_EQ(GetNumProp(987654, PW_NUM_PAGE_WIDTH), -1);

    const int32_t doc = CreatePdf(0, 0);
    ASSERT_NE(doc, 0);
    struct Case
    {
        const char* what;
        int32_t result;
        int32_t expected;
    };
    const Case cases[] = {
        {"no file name", BeginDoc(doc), PW_ERR_STATE},
        {"drawing without a page", Rectangle(doc, 0, 0, 10, 10), PW_ERR_STATE},
        {"picture without a page", StretchDrawFromFile(doc, 0, 0, 10, 10, "x.bmp"), PW_ERR_STATE},
        {"end without a document", EndDoc(doc), PW_ERR_STATE},
        {"unknown text property", SetStrProp(doc, 99, "x"), PW_ERR_ARGUMENT},
        {"unknown number property", SetNumProp(doc, 99, 1), PW_ERR_ARGUMENT},
        {"read-only property", SetNumProp(doc, PW_NUM_PAGE_COUNT, 4), PW_ERR_ARGUMENT},
        {"compression mode 2", SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, 2), PW_ERR_ARGUMENT},
        {"page of no width", SetNumProp(doc, PW_NUM_PAGE_WIDTH, 0), PW_ERR_ARGUMENT},
        {"colour beyond 24 bits", SetNumProp(doc, PW_NUM_PEN_COLOR, 0x1000000), PW_ERR_ARGUMENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_TRUE(errorOf(doc).contains(QStringLiteral("color"), Qt::CaseInsensitive) ||
                errorOf(doc).contains(QStringLiteral("outside")))
        << errorOf(doc).toStdString();
    // A refused value leaves the property as it was.
    EXPECT_EQ(GetNumProp(doc, PW_NUM_PAGE_WIDTH), 2100);
    EXPECT_EQ(GetNumProp(doc, PW_NUM_IMAGE_COMPRESSION), PW_COMPRESSION_JPEG);
    FreePdf(doc);
}

TEST(Pagewell, TextPropertiesCopyOutWholeCharacters)
{
    const int32_t doc = CreatePdf(0, 0);
    ASSERT_NE(doc, 0);
    ASSERT_EQ(SetStrProp(doc, PW_STR_AUTHOR, "aä€"), PW_OK); // 1 + 2 + 3 bytes
    char buffer[16];
    EXPECT_EQ(GetStrProp(doc, PW_STR_AUTHOR, nullptr, 0), 6);
    EXPECT_EQ(GetStrProp(doc, PW_STR_AUTHOR, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "aä€");
    EXPECT_EQ(GetStrProp(doc, PW_STR_AUTHOR, buffer, 3), 6); // room for "a" and half an ä
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(GetStrProp(doc, PW_STR_AUTHOR, buffer, 6), 6);
    EXPECT_STREQ(buffer, "aä");
    EXPECT_EQ(GetStrProp(doc, PW_STR_FONT_NAME, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Arial");
    FreePdf(doc);
}

TEST(Pagewell, AFileThatCannotBeCreatedFailsEveryDrawingCall)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-unwritable"));
    writeBytes(dir + QStringLiteral("/file"), "x");
    const QString picture = dir + QStringLiteral("/page.bmp");
    ASSERT_TRUE(testPicture(40, 20).save(picture));

    // Its folder is a file, which no user can write into.
    const int32_t doc = newDocument(dir + QStringLiteral("/file/card.pdf"), 2000, 1000);
    EXPECT_EQ(BeginDoc(doc), PW_ERR_OUTPUT);
    EXPECT_TRUE(errorOf(doc).contains(QStringLiteral("cannot be created"))) << errorOf(doc).toStdString();
    EXPECT_EQ(StretchDrawFromFile(doc, 0, 0, 2000, 1000, picture.toUtf8().constData()), PW_ERR_OUTPUT);
    EXPECT_EQ(EndDoc(doc), PW_ERR_STATE);
    FreePdf(doc);
}

TEST(Pagewell, AFileThatCannotBePutInPlaceFailsEndDoc)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-vanished"));
    const QString out = dir + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    const int32_t doc = newDocument(out + QStringLiteral("/card.pdf"), 2000, 1000);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    // The folder goes away while the document is written.
    ASSERT_TRUE(QDir(out).removeRecursively());
    EXPECT_EQ(EndDoc(doc), PW_ERR_OUTPUT);
    EXPECT_FALSE(errorOf(doc).isEmpty());
    FreePdf(doc);
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/card.pdf")));
}

TEST(Pagewell, AbortAndFreeLeaveAnEarlierFileAsItWas)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-abort"));
    const QString pdf = dir + QStringLiteral("/card.pdf");
    writeBytes(pdf, "earlier file");

    int32_t doc = newDocument(pdf, 2000, 1000);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    EXPECT_EQ(Rectangle(doc, 10, 10, 100, 100), PW_OK);
    EXPECT_EQ(Abort(doc), PW_OK);
    EXPECT_EQ(readBytes(pdf), QByteArray("earlier file"));
    // The handle may write again after an abort.
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    FreePdf(doc); // freed in the middle: abandoned too
    EXPECT_EQ(readBytes(pdf), QByteArray("earlier file"));
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("card.pdf")});

    doc = newDocument(pdf, 2000, 1000);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    ASSERT_EQ(EndDoc(doc), PW_OK);
    FreePdf(doc);
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF-"));
}

TEST(Pagewell, LosslessPicturesKeepEveryPixel)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-lossless"));
    const QImage source = testPicture(200, 100);
    const QString picture = dir + QStringLiteral("/page.bmp");
    ASSERT_TRUE(source.save(picture));

    for (int mode : {PW_COMPRESSION_LOSSLESS, PW_COMPRESSION_JPEG}) {
        const QString pdf = dir + QStringLiteral("/mode%1.pdf").arg(mode);
        // 508 x 254 units: 2 x 1 inches, so 100 dots per inch give the picture's own pixels.
        const int32_t doc = newDocument(pdf, 508, 254);
        ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, mode), PW_OK);
        ASSERT_EQ(BeginDoc(doc), PW_OK);
        ASSERT_EQ(StretchDrawFromFile(doc, 0, 0, 508, 254, picture.toUtf8().constData()), PW_OK)
            << errorOf(doc).toStdString();
        ASSERT_EQ(EndDoc(doc), PW_OK);
        FreePdf(doc);

        const bool lossless = mode == PW_COMPRESSION_LOSSLESS;
        EXPECT_EQ(PdfTools::ImageEncodings(pdf),
                  QStringList{lossless ? QStringLiteral("image") : QStringLiteral("jpeg")});
        const QList<QImage> embedded = PdfTools::ExtractImages(pdf);
        ASSERT_EQ(embedded.size(), 1);
        // Embedded at its full size; the grid lines survive only without loss.
        EXPECT_EQ(embedded[0].size(), source.size());
        if (lossless)
            EXPECT_EQ(embedded[0], source);
        else
            EXPECT_NE(embedded[0], source);

        // The page shows the picture: compare the middle of every grid cell
        // that lies within one quarter.
        const QImage page = PdfTools::Render(pdf, 1, 100);
        ASSERT_EQ(page.size(), source.size());
        for (int y = 10; y < source.height(); y += 10)
            for (int x = 10; x < source.width(); x += 10) {
                if (x == source.width() / 2 || y == source.height() / 2)
                    continue;
                const QRgb want = source.pixel(x, y), got = page.pixel(x, y);
                EXPECT_LE(std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                              std::abs(qBlue(want) - qBlue(got)),
                          lossless ? 0 : 24)
                    << x << "," << y;
            }
    }
}

// Lossless bitmaps go into the document band by band: every pixel of every
// page's picture comes out as it went in, bottom row first or top row
// first, across many bands and rows padded in the file, with the drawing
// around them and on further pages and sections still there.
TEST(Pagewell, StreamedBitmapsKeepEveryPixelOnEveryPage)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-streamed"));
    // 1203 pixels a row: 3609 bytes, padded to 3612 in the file; the rows
    // are several bands.
    const QImage first = noisyPicture(1203, 802, 1, 6);
    const QImage second = noisyPicture(601, 1500, 2);
    QImage third = testPicture(150, 100);
    third.setDotsPerMeterX(3937); // 100 dots per inch: 1.5 x 1 inches
    third.setDotsPerMeterY(3937);
    const QString bottomUp = dir + QStringLiteral("/first.bmp");
    const QString topDown = dir + QStringLiteral("/second.bmp");
    const QString natural = dir + QStringLiteral("/third.bmp");
    ASSERT_TRUE(first.save(bottomUp));
    writeBytes(topDown, topDownBitmap(second));
    ASSERT_TRUE(third.save(natural));
    ASSERT_EQ(bitmapDepth(bottomUp), 24);
    ASSERT_EQ(bitmapDepth(natural), 24);

    const QString pdf = dir + QStringLiteral("/streamed.pdf");
    // 762 x 508 units are 216 x 144 points: seen at 401 dots per inch, the
    // first picture's own pixels.
    const int32_t doc = newDocument(pdf, 762, 508);
    ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_LOSSLESS), PW_OK);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    ASSERT_EQ(StretchDrawFromFile(doc, 0, 0, 762, 508, bottomUp.toUtf8().constData()), PW_OK)
        << errorOf(doc).toStdString();
    ASSERT_EQ(NewPage(doc), PW_OK);
    // The right half of the page; a red square and a text on the left.
    ASSERT_EQ(StretchDrawFromFile(doc, 381, 0, 381, 508, topDown.toUtf8().constData()), PW_OK)
        << errorOf(doc).toStdString();
    SetNumProp(doc, PW_NUM_BRUSH_STYLE, 1);
    SetNumProp(doc, PW_NUM_PEN_STYLE, 0);
    SetNumProp(doc, PW_NUM_BRUSH_COLOR, 0xFF0000);
    ASSERT_EQ(Rectangle(doc, 0, 0, 254, 254), PW_OK);
    SetNumProp(doc, PW_NUM_FONT_SIZE, 80);
    ASSERT_EQ(TextOut(doc, 20, 300, "Happy birthday"), PW_OK);
    SetNumProp(doc, PW_NUM_PAGE_WIDTH, 1016);
    SetNumProp(doc, PW_NUM_PAGE_HEIGHT, 1016);
    ASSERT_EQ(NewSection(doc), PW_OK);
    ASSERT_EQ(DrawFromFile(doc, 254, 254, natural.toUtf8().constData()), PW_OK) << errorOf(doc).toStdString();
    ASSERT_EQ(EndDoc(doc), PW_OK) << errorOf(doc).toStdString();
    FreePdf(doc);

    const PdfTools::Info info = PdfTools::Read(pdf);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.pageSizes, (QList<QSizeF>{QSizeF(216, 144), QSizeF(216, 144), QSizeF(288, 288)}));
    EXPECT_EQ(PdfTools::ImageEncodings(pdf),
              (QStringList{QStringLiteral("image"), QStringLiteral("image"), QStringLiteral("image")}));
    const QList<QImage> embedded = PdfTools::ExtractImages(pdf);
    ASSERT_EQ(embedded.size(), 3);
    EXPECT_TRUE(embedded[0] == first);
    EXPECT_TRUE(embedded[1] == second);
    EXPECT_TRUE(embedded[2] == third);

    // The pages show them where they were put: the first page is the first
    // picture pixel for pixel.
    const QImage page1 = PdfTools::Render(pdf, 1, 401);
    ASSERT_EQ(page1.size(), first.size());
    int wrong = 0;
    for (int y = 3; y < first.height(); y += 6)
        for (int x = 3; x < first.width(); x += 6)
            wrong += page1.pixel(x, y) != first.pixel(x, y);
    EXPECT_EQ(wrong, 0) << "of the centres of the picture's blocks";
    const QImage page2 = PdfTools::Render(pdf, 2, 100); // 300 x 200, the picture from x 150
    EXPECT_EQ(page2.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(page2.pixel(120, 60), qRgb(255, 255, 255));
    EXPECT_EQ(page2.pixel(140, 190), qRgb(255, 255, 255));
    EXPECT_TRUE(PdfTools::Text(pdf).contains(QStringLiteral("Happy birthday")));
    const QImage page3 = PdfTools::Render(pdf, 3, 100); // the picture from 100 to 250 x 100 to 200
    EXPECT_EQ(page3.pixel(98, 150), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(252, 150), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(175, 202), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(172, 122), third.pixel(72, 22));
}

// A streamed picture that cannot be kept (its temporary file does not fit
// on the disk) fails the drawing, and the document abandoned after it
// leaves the earlier file as it was.
TEST(Pagewell, APictureThatCannotBeStoredFailsTheDrawing)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-store-full"));
    const QString picture = dir + QStringLiteral("/page.bmp");
    // Random pixels: deflated they are still over a megabyte.
    QImage random(800, 600, QImage::Format_RGB32);
    QRandomGenerator generator(11);
    for (int y = 0; y < random.height(); ++y)
        for (int x = 0; x < random.width(); ++x)
            random.setPixel(x, y, generator.generate() | 0xFF000000u);
    ASSERT_TRUE(random.save(picture));
    const QString pdf = dir + QStringLiteral("/card.pdf");
    writeBytes(pdf, "earlier file");

    const int32_t doc = newDocument(pdf, 2000, 1000);
    ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_LOSSLESS), PW_OK);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    {
        const TestSupport::FileSizeLimit limit(256 * 1024);
        EXPECT_EQ(StretchDrawFromFile(doc, 0, 0, 2000, 1000, picture.toUtf8().constData()), PW_ERR_OUTPUT);
    }
    EXPECT_TRUE(errorOf(doc).contains(QStringLiteral("File too large"))) << errorOf(doc).toStdString();
    EXPECT_EQ(Abort(doc), PW_OK);
    FreePdf(doc);
    EXPECT_EQ(readBytes(pdf), QByteArray("earlier file"));
    EXPECT_EQ(filesIn(dir), (QStringList{QStringLiteral("card.pdf"), QStringLiteral("page.bmp")}));
}

TEST(Pagewell, DrawsShapesLinesAndText)
{
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("pagewell-draw")) + QStringLiteral("/draw.pdf");
    // 2540 units square: 10 inches; rendered at 100 dots per inch a pixel is 2.54 units.
    const int32_t doc = newDocument(pdf, 2540, 2540);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    SetNumProp(doc, PW_NUM_BRUSH_STYLE, 1);
    SetNumProp(doc, PW_NUM_PEN_STYLE, 0);
    SetNumProp(doc, PW_NUM_BRUSH_COLOR, 0xFF0000);
    EXPECT_EQ(Rectangle(doc, 254, 254, 762, 762), PW_OK); // pixels 100..300
    SetNumProp(doc, PW_NUM_BRUSH_COLOR, 0x0000FF);
    EXPECT_EQ(Ellipse(doc, 1270, 254, 1778, 762), PW_OK); // pixels 500..700, 100..300
    SetNumProp(doc, PW_NUM_BRUSH_COLOR, 0x00FF00);
    AddPoint(doc, 254, 1270);
    AddPoint(doc, 762, 1270);
    AddPoint(doc, 254, 1778);
    EXPECT_EQ(Polygon(doc), PW_OK);           // triangle, right angle at pixel (100, 500)
    EXPECT_EQ(Polygon(doc), PW_ERR_ARGUMENT); // its points are used up
    SetNumProp(doc, PW_NUM_PEN_STYLE, 1);
    SetNumProp(doc, PW_NUM_PEN_WIDTH, 25);
    SetNumProp(doc, PW_NUM_PEN_COLOR, 0x000000);
    MoveTo(doc, 1270, 1270);
    EXPECT_EQ(LineTo(doc, 2286, 1270), PW_OK); // pixels 500..900 at y 500
    AddPoint(doc, 1270, 1778);
    AddPoint(doc, 2286, 1778);
    EXPECT_EQ(Polyline(doc), PW_OK); // y 700
    SetNumProp(doc, PW_NUM_FONT_SIZE, 240);
    EXPECT_EQ(TextOut(doc, 254, 2032, "Happy birthday"), PW_OK);
    EXPECT_EQ(DrawText(doc, 1270, 2032, 2286, 2286, "Many happy returns of the day", PW_TEXT_WORDWRAP),
              PW_OK);
    ASSERT_EQ(EndDoc(doc), PW_OK);
    FreePdf(doc);

    const QImage page = PdfTools::Render(pdf, 1, 100);
    ASSERT_EQ(page.size(), QSize(1000, 1000));
    struct Probe
    {
        int x, y;
        QRgb color;
    };
    const Probe probes[] = {
        {200, 200, qRgb(255, 0, 0)}, {90, 90, qRgb(255, 255, 255)},   // rectangle and outside it
        {600, 200, qRgb(0, 0, 255)}, {510, 110, qRgb(255, 255, 255)}, // ellipse centre, not its corner
        {130, 530, qRgb(0, 255, 0)}, {280, 680, qRgb(255, 255, 255)}, // inside and beyond the hypotenuse
        {700, 500, qRgb(0, 0, 0)},   {700, 520, qRgb(255, 255, 255)}, // the line, 10 units thick
        {700, 700, qRgb(0, 0, 0)},   {950, 700, qRgb(255, 255, 255)}, // the open line ends at 900
    };
    for (const Probe& p : probes)
        EXPECT_EQ(page.pixel(p.x, p.y), p.color) << p.x << "," << p.y;

    const QString text = PdfTools::Text(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Happy birthday"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Many happy returns"))) << text.toStdString();
}

TEST(Pagewell, MeasuresTextInItsUnit)
{
    const int32_t doc = CreatePdf(0, 0);
    ASSERT_NE(doc, 0);
    const int one = TextWidth(doc, "M");
    const int four = TextWidth(doc, "MMMM");
    EXPECT_GT(one, 20); // an M of 12 points is about 3.5 mm wide
    EXPECT_LT(one, 60);
    EXPECT_NEAR(four, 4 * one, 2);
    EXPECT_EQ(TextWidth(doc, "MM\nM"), TextWidth(doc, "MM"));
    const int line = TextHeight(doc, "M");
    EXPECT_GT(line, 35); // 12 points are 42 units; the line box is a little more
    EXPECT_LT(line, 60);
    EXPECT_GT(TextHeight(doc, "M\nM"), line * 3 / 2);

    SetNumProp(doc, PW_NUM_FONT_SIZE, 240);
    EXPECT_NEAR(TextWidth(doc, "MMMM"), 2 * four, 4);
    FreePdf(doc);
}

TEST(Pagewell, DrawFromFileUsesThePicturesOwnResolution)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-natural"));
    QImage square(96, 96, QImage::Format_RGB32);
    square.fill(qRgb(0, 0, 200));
    square.setDotsPerMeterX(3780); // 96 dots per inch: one inch square
    square.setDotsPerMeterY(3780);
    const QString picture = dir + QStringLiteral("/square.png");
    ASSERT_TRUE(square.save(picture));

    const QString pdf = dir + QStringLiteral("/natural.pdf");
    const int32_t doc = newDocument(pdf, 1016, 1016); // 4 inches
    ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_LOSSLESS), PW_OK);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    ASSERT_EQ(DrawFromFile(doc, 254, 254, picture.toUtf8().constData()), PW_OK) << errorOf(doc).toStdString();
    ASSERT_EQ(EndDoc(doc), PW_OK);
    FreePdf(doc);

    const QImage page = PdfTools::Render(pdf, 1, 50); // 200 x 200, the square from 50 to 100
    EXPECT_EQ(page.pixel(52, 52), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(97, 97), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(103, 103), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(47, 47), qRgb(255, 255, 255));
}

// Either way a picture is read, whole or band by band (lossless bitmaps),
// a picture that is not all there is refused and leaves the document sound.
TEST(Pagewell, RefusesPicturesThatAreMissingBrokenOrTooLarge)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-pictures"));
    // A bitmap header that claims 60000 x 60000 pixels of 24 bits, with no pixels behind it.
    QByteArray huge(54, '\0');
    auto put32 = [](QByteArray& bytes, int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    huge[0] = 'B';
    huge[1] = 'M';
    put32(huge, 2, 54);
    put32(huge, 10, 54);
    put32(huge, 14, 40);
    put32(huge, 18, 60000);
    put32(huge, 22, 60000);
    huge[26] = 1;
    huge[28] = 24;
    writeBytes(dir + QStringLiteral("/huge.bmp"), huge);
    writeBytes(dir + QStringLiteral("/broken.bmp"), "BM this is no bitmap");
    ASSERT_TRUE(testPicture(1000, 1000).save(dir + QStringLiteral("/big.png")));
    ASSERT_TRUE(testPicture(300, 300).save(dir + QStringLiteral("/small.png")));
    ASSERT_TRUE(testPicture(1000, 1000).save(dir + QStringLiteral("/big.bmp")));
    ASSERT_TRUE(testPicture(300, 300).save(dir + QStringLiteral("/small.bmp")));
    // A page picture cut off in the middle of its rows (a full disk).
    ASSERT_TRUE(testPicture(400, 300).save(dir + QStringLiteral("/cut.bmp")));
    ASSERT_EQ(bitmapDepth(dir + QStringLiteral("/cut.bmp")), 24);
    ASSERT_TRUE(QFile::resize(dir + QStringLiteral("/cut.bmp"), 54 + 1200 * 150));
    // The rows said to start inside the header.
    QByteArray inside = readBytes(dir + QStringLiteral("/small.bmp"));
    put32(inside, 10, 20);
    writeBytes(dir + QStringLiteral("/inside.bmp"), inside);
    // No columns.
    QByteArray narrow = readBytes(dir + QStringLiteral("/small.bmp"));
    put32(narrow, 18, 0);
    writeBytes(dir + QStringLiteral("/narrow.bmp"), narrow);

    const int hostLimit = QImageReader::allocationLimit();
    for (int mode : {PW_COMPRESSION_LOSSLESS, PW_COMPRESSION_JPEG}) {
        const QString pdf = dir + QStringLiteral("/p%1.pdf").arg(mode);
        const int32_t doc = newDocument(pdf, 2000, 2000);
        ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, mode), PW_OK);
        ASSERT_EQ(BeginDoc(doc), PW_OK);
        auto draw = [&](const char* name) {
            const QByteArray path = (dir + QLatin1Char('/') + QLatin1String(name)).toUtf8();
            return StretchDrawFromFile(doc, 0, 0, 2000, 2000, path.constData());
        };
        for (const char* name : {"missing.bmp", "broken.bmp", "huge.bmp", "cut.bmp", "inside.bmp", "narrow.bmp"}) {
            EXPECT_EQ(draw(name), PW_ERR_PICTURE) << name << " in mode " << mode;
            EXPECT_FALSE(errorOf(doc).isEmpty()) << name;
            const QByteArray path = (dir + QLatin1Char('/') + QLatin1String(name)).toUtf8();
            EXPECT_EQ(DrawFromFile(doc, 0, 0, path.constData()), PW_ERR_PICTURE) << name << " in mode " << mode;
        }
        EXPECT_EQ(StretchDrawFromFile(doc, 0, 0, 0, 2000, "x"), PW_ERR_ARGUMENT);

        // A limit of 1 MB: 300 x 300 pixels fit, 1000 x 1000 do not.
        ASSERT_EQ(SetNumProp(doc, PW_NUM_PICTURE_LIMIT, 1), PW_OK);
        for (const char* name : {"small.png", "small.bmp"})
            EXPECT_EQ(draw(name), PW_OK) << name << " " << errorOf(doc).toStdString();
        for (const char* name : {"big.png", "big.bmp"}) {
            EXPECT_EQ(draw(name), PW_ERR_PICTURE) << name;
            EXPECT_TRUE(errorOf(doc).contains(QStringLiteral("too large"))) << errorOf(doc).toStdString();
        }
        EXPECT_EQ(QImageReader::allocationLimit(), hostLimit);
        // The document is still sound after refused pictures: it holds the two that fit.
        EXPECT_EQ(EndDoc(doc), PW_OK) << errorOf(doc).toStdString();
        FreePdf(doc);
        EXPECT_EQ(PdfTools::Read(pdf).pages, 1);
        EXPECT_EQ(PdfTools::ImageEncodings(pdf).size(), 2) << "mode " << mode;
    }
}

// PNG page pictures go into the document as they are: each picture's object
// holds the file's IDAT data joined, byte for byte, and shows every pixel,
// on pages of a document that also holds a bitmap and a picture placed at
// the PNG's own resolution.
TEST(Pagewell, PngPicturesAreCopiedAsTheyAreOnEveryPage)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-png"));
    const QImage first = noisyPicture(1203, 802, 3, 6);
    const QImage second = testPicture(600, 400);
    QImage third = testPicture(150, 100);
    const QString banded = dir + QStringLiteral("/first.png");
    const QString qtPng = dir + QStringLiteral("/second.png");
    const QString bitmap = dir + QStringLiteral("/second.bmp");
    const QString placed = dir + QStringLiteral("/third.png");
    writeBytes(banded, bandedPng(first, 70));
    ASSERT_GT(pngChunks(readBytes(banded)).count(), 5) << "the rows are in several chunks";
    ASSERT_TRUE(second.save(qtPng)); // Qt's own PNG writer: one of the same kind
    ASSERT_TRUE(second.save(bitmap));
    writeBytes(placed, bandedPng(third, 30, 100)); // 1.5 x 1 inches

    const QString pdf = dir + QStringLiteral("/copied.pdf");
    const int32_t doc = newDocument(pdf, 762, 508);
    ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_LOSSLESS), PW_OK);
    ASSERT_EQ(BeginDoc(doc), PW_OK);
    ASSERT_EQ(StretchDrawFromFile(doc, 0, 0, 762, 508, banded.toUtf8().constData()), PW_OK)
        << errorOf(doc).toStdString();
    ASSERT_EQ(NewPage(doc), PW_OK);
    ASSERT_EQ(StretchDrawFromFile(doc, 0, 0, 381, 508, qtPng.toUtf8().constData()), PW_OK)
        << errorOf(doc).toStdString();
    ASSERT_EQ(StretchDrawFromFile(doc, 381, 0, 381, 508, bitmap.toUtf8().constData()), PW_OK)
        << errorOf(doc).toStdString();
    ASSERT_EQ(NewPage(doc), PW_OK);
    ASSERT_EQ(DrawFromFile(doc, 254, 254, placed.toUtf8().constData()), PW_OK) << errorOf(doc).toStdString();
    ASSERT_EQ(EndDoc(doc), PW_OK) << errorOf(doc).toStdString();
    FreePdf(doc);

    EXPECT_EQ(copiedStreams(pdf), (QList<QByteArray>{idatData(readBytes(banded)), idatData(readBytes(qtPng)),
                                                     idatData(readBytes(placed))}));
    EXPECT_EQ(PdfTools::Read(pdf).pages, 3);
    const QList<QImage> embedded = PdfTools::ExtractImages(pdf);
    ASSERT_EQ(embedded.size(), 4);
    EXPECT_TRUE(embedded[0] == first.convertToFormat(embedded[0].format()));
    EXPECT_TRUE(embedded[1] == second.convertToFormat(embedded[1].format()));
    EXPECT_TRUE(embedded[2] == second.convertToFormat(embedded[2].format()));
    EXPECT_TRUE(embedded[3] == third.convertToFormat(embedded[3].format()));
    // 300 x 200 pixels at 100 dots per inch: the third picture from 100 to 250 x 100 to 200.
    const QImage page3 = PdfTools::Render(pdf, 3, 100);
    EXPECT_EQ(page3.pixel(98, 150), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(252, 150), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(175, 98), qRgb(255, 255, 255));
    EXPECT_EQ(page3.pixel(172, 122), third.pixel(72, 22));
}

// A PNG whose chunks are not all sound, or of another kind, is never copied:
// the picture reader reads it whole, so a damaged one fails the drawing and
// leaves no page with rows missing, and a sound one of another kind (or one
// whose only fault is in a chunk the pixels do not need) is drawn as it shows.
TEST(Pagewell, PngPicturesThatAreDamagedOrOfAnotherKindAreNotCopied)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("pagewell-png-damaged"));
    const QImage picture = noisyPicture(300, 200, 5);
    const QByteArray good = bandedPng(picture, 20);
    const QList<PngChunk> chunks = pngChunks(good);
    ASSERT_GT(chunks.count(), 5);
    const PngChunk firstRows = chunks[2], lastRows = chunks[chunks.size() - 2];
    ASSERT_EQ(firstRows.type, "IDAT");
    ASSERT_EQ(lastRows.type, "IDAT");

    QByteArray badCrc = good; // an IDAT's CRC, its data as it was
    badCrc[firstRows.at + 8 + firstRows.length] = char(badCrc[firstRows.at + 8 + firstRows.length] ^ 1);
    QByteArray badData = good; // a byte of an IDAT's data
    badData[lastRows.at + 8 + lastRows.length / 2] = char(badData[lastRows.at + 8 + lastRows.length / 2] ^ 0x40);
    QByteArray badHeaderCrc = good;
    badHeaderCrc[8 + 8 + 13] = char(badHeaderCrc[8 + 8 + 13] ^ 1);
    QByteArray longChunk = good; // a length past the end of the file
    qToBigEndian(quint32(lastRows.length + 1000), longChunk.data() + lastRows.at);
    QByteArray interlaced = good;
    interlaced[8 + 8 + 12] = 1;
    fixCrc(interlaced, chunks[0]);
    QByteArray sixteenBits = good;
    sixteenBits[8 + 8 + 8] = 16;
    fixCrc(sixteenBits, chunks[0]);
    QByteArray badResolutionCrc = good; // an ancillary chunk, which the reader passes over
    ASSERT_EQ(chunks[1].type, "pHYs");
    badResolutionCrc[chunks[1].at + 8 + 9] = char(badResolutionCrc[chunks[1].at + 8 + 9] ^ 1);
    QBuffer alpha, grey, palette;
    alpha.open(QIODevice::WriteOnly);
    grey.open(QIODevice::WriteOnly);
    palette.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_ARGB32).save(&alpha, "PNG"));
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_Grayscale8).save(&grey, "PNG"));
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_Indexed8).save(&palette, "PNG"));

    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool drawn; // what the picture reader makes of it
    };
    const Case cases[] = {
        {"an IDAT's CRC wrong", badCrc, false},
        {"an IDAT's data changed", badData, false},
        {"the header's CRC wrong", badHeaderCrc, false},
        {"a chunk longer than the file", longChunk, false},
        {"cut short after an IDAT", good.left(lastRows.at), false},
        {"cut short inside an IDAT", good.left(lastRows.at + 8 + lastRows.length / 2), false},
        {"cut short before its end chunk", good.left(good.size() - 12), false},
        {"interlaced", interlaced, false},
        {"16 bits a channel", sixteenBits, false},
        {"the resolution's CRC wrong", badResolutionCrc, true},
        {"with transparency", alpha.data(), true},
        {"grey", grey.data(), true},
        {"with a palette", palette.data(), true},
    };
    for (const Case& c : cases) {
        const QString file = dir + QStringLiteral("/picture.png");
        writeBytes(file, c.bytes);
        const QString pdf = dir + QStringLiteral("/picture.pdf");
        const int32_t doc = newDocument(pdf, 762, 508);
        ASSERT_EQ(SetNumProp(doc, PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_LOSSLESS), PW_OK);
        ASSERT_EQ(BeginDoc(doc), PW_OK);
        const int result = StretchDrawFromFile(doc, 0, 0, 762, 508, file.toUtf8().constData());
        EXPECT_EQ(result, c.drawn ? PW_OK : PW_ERR_PICTURE) << c.what << ": " << errorOf(doc).toStdString();
        if (result != PW_OK) {
            EXPECT_FALSE(errorOf(doc).isEmpty()) << c.what;
        }
        // The document is sound either way: a page with the picture or an empty one.
        ASSERT_EQ(EndDoc(doc), PW_OK) << c.what << ": " << errorOf(doc).toStdString();
        FreePdf(doc);
        EXPECT_TRUE(copiedStreams(pdf).isEmpty()) << c.what;
        const QList<QImage> embedded = PdfTools::ExtractImages(pdf);
        ASSERT_EQ(embedded.size(), c.drawn ? 1 : 0) << c.what;
        if (c.drawn && QByteArray(c.what) != "grey") {
            EXPECT_TRUE(embedded[0].convertToFormat(QImage::Format_RGB32) ==
                        QImage::fromData(c.bytes).convertToFormat(QImage::Format_RGB32))
                << c.what;
        }
    }
}
