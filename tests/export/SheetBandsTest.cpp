// Sheets rendered and written band by band: the bands make up the sheet the
// sections turned into place would make, whatever the band height, the
// streamed PNG and TIFF files hold exactly the pixels they were given, and
// the streamed JPEG file is what Qt's writer made of the whole picture.
#include "export/SheetBands.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CShapeStar.h"
#include "elements/CText.h"
#include "export/BmpBandWriter.h"
#include "export/Imposition.h"
#include "export/JpegBandWriter.h"
#include "export/PngBandWriter.h"
#include "export/SectionRenderer.h"
#include "export/TiffBandWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryFile>
#include <QTransform>
#include <condition_variable>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Outlined, filled, turned and lettered elements in every section, each
// crossing many band seams; no hatches, whose texture sampling may land a
// rounding step either way.
void fill(CQuindleDoc& doc, int fold)
{
    doc.SetFoldType(fold);
    doc.m_background = {0xFFFFF0E0u, 0xFFE0F0FFu, 0xFFF0FFE0u, 0xFFFFE0F0u};
    for (int s = 1; s <= 4; ++s) {
        auto box = std::make_shared<CRectangle>(QPoint(70, 60 + 10 * s), QPoint(400, 420));
        box->m_section = s;
        box->m_lineWidth = 6;
        box->m_fillStyle = 31; // a gradient
        box->m_fillColor = 0xFF3060C0;
        box->m_rotation = 12 * s;
        doc.AddElement(box);
        auto star = std::make_shared<CShapeStar>(QPoint(120, 300), QPoint(300, 560));
        star->m_section = s;
        star->m_shadowOn = 1;
        doc.AddElement(star);
        auto text = std::make_shared<CText>(QPoint(60, 80), QPoint(420, 200));
        text->m_section = s;
        text->m_text = QStringLiteral("Section %1: many happy returns").arg(s);
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 24;
        doc.AddElement(text);
    }
    doc.PrepareForDrawing();
}

// The sheet as the sections' whole pictures make it: each rendered upright,
// turned and drawn in its place.
QImage reference(const CQuindleDoc& doc, int sheet, float k)
{
    const int fold = doc.FoldType();
    const QSize size = SectionRenderer::SheetSize(fold, doc.SectionWidth(), doc.SectionHeight(), k);
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int s = 1; s <= Imposition::SectionCount(fold); ++s) {
        const QImage section = SectionRenderer::RenderSection(doc, s, k);
        for (const auto& put : SectionRenderer::Puts(fold, s, doc.SectionWidth(), doc.SectionHeight(), k)) {
            if (put.sheet == sheet)
                painter.drawImage(put.at, put.turn == 0 ? section
                                                        : section.transformed(QTransform().rotate(put.turn),
                                                                              Qt::FastTransformation));
        }
    }
    return image;
}

QImage fromBands(const CQuindleDoc& doc, int sheet, float k, int rows)
{
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    QImage image(size, QImage::Format_RGB888);
    int next = 0;
    const bool done = SheetBands::Render(doc, sheet, k, rows, [&](int top, const QImage& band) {
        EXPECT_EQ(top, next);
        next = top + band.height();
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(image.scanLine(top + y), band.constScanLine(y), size_t(image.bytesPerLine()));
        return true;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(next, size.height());
    return image;
}

// The largest difference of a channel, and the share of channels that
// differ at all.
struct Difference
{
    int largest = 0;
    double share = 0;
};
Difference difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {256, 1.0};
    Difference d;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 3; ++x) {
            const int e = std::abs(int(p[x]) - int(q[x]));
            d.largest = std::max(d.largest, e);
            differing += e != 0;
        }
    }
    d.share = double(differing) / (double(a.width()) * a.height() * 3);
    return d;
}

// Noise, stripes and flat runs: every filter gets its turn.
QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < size.width() * 3; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = y % 7 == 0 ? uchar(seed >> 24) : uchar((x * 5 + y * 3) & 0xFF);
        }
    }
    return image;
}

} // namespace

TEST(SheetBands, BandsMakeTheSheetOfTheTurnedSections)
{
    for (int fold = FoldQuarterSide; fold <= FoldPostcard; ++fold) {
        SCOPED_TRACE(fold);
        CQuindleDoc doc;
        fill(doc, fold);
        const float k = 0.73f; // section pictures fall between pixels
        for (int sheet = 0; sheet < Imposition::SideCount(fold); ++sheet) {
            const QImage whole = reference(doc, sheet, k);
            for (const int rows : {1, 37, SheetBands::kDefaultRows}) {
                SCOPED_TRACE(rows);
                // Drawn shifted by whole pixels, antialiased edges and
                // gradients may come out a rounding step or three apart.
                const Difference d = difference(fromBands(doc, sheet, k, rows), whole);
                EXPECT_LE(d.largest, 3);
                EXPECT_LT(d.share, 0.005);
            }
        }
    }
}

TEST(SheetBands, ASinkThatRefusesStopsTheSheet)
{
    CQuindleDoc doc;
    fill(doc, FoldHalfTop);
    int calls = 0;
    EXPECT_FALSE(SheetBands::Render(doc, 0, 1.0f, 50, [&](int, const QImage&) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
}

// A sink that keeps its bands and lets them go later on a thread of its own,
// as a writer encoding them on the pool does: the sheet still comes out
// whole, and no more band pictures than BandsInFlight() were ever made.
TEST(SheetBands, BandsASinkKeepsCountAmongThoseInFlight)
{
    CQuindleDoc doc;
    fill(doc, FoldQuarterSide);
    const float k = 0.73f;
    const QImage whole = fromBands(doc, 0, k, 7);
    QImage image(whole.size(), QImage::Format_RGB888);
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QImage> kept;
    bool done = false;
    std::thread letGo([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return done || !kept.empty(); });
            if (kept.empty())
                return;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            lock.lock();
            kept.pop_front();
        }
    });
    std::set<const uchar*> memory;
    const bool rendered = SheetBands::Render(doc, 0, k, 7, [&](int top, const QImage& band) {
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(image.scanLine(top + y), band.constScanLine(y), size_t(image.bytesPerLine()));
        memory.insert(band.constBits());
        std::lock_guard lock(mutex);
        kept.push_back(band);
        changed.notify_all();
        return true;
    });
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    changed.notify_all();
    letGo.join();
    EXPECT_TRUE(rendered);
    EXPECT_EQ(image, whole);
    EXPECT_LE(int(memory.size()), SheetBands::BandsInFlight());
}

TEST(PngBandWriter, TheFileHoldsThePixelsAndTheResolution)
{
    const QSize size(301, 203);
    const QImage source = picture(size);
    for (const int rows : {1, 10, 64, 203}) {
        SCOPED_TRACE(rows);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PngBandWriter png(buffer, size, 300);
        for (int top = 0; top < size.height(); top += rows)
            ASSERT_TRUE(png.AddBand(source.copy(0, top, size.width(), std::min(rows, size.height() - top))));
        ASSERT_TRUE(png.Finish()) << png.ErrorString().toStdString();
        buffer.close();

        QImage back;
        ASSERT_TRUE(back.loadFromData(buffer.data(), "PNG"));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), source);
        EXPECT_EQ(back.dotsPerMeterX(), 11811); // 300 dots an inch
        EXPECT_EQ(back.dotsPerMeterY(), 11811);
    }
}

// A band of more rows than one piece of the stream takes goes in several
// pieces, each filtered against the row above it.
TEST(PngBandWriter, BandsLargerThanAPieceKeepTheirRows)
{
    const QSize size(1500, 300); // 4501 bytes a filtered row: 58 rows a piece
    const QImage source = picture(size);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PngBandWriter png(buffer, size, 600);
    ASSERT_TRUE(png.AddBand(source.copy(0, 0, size.width(), 50)));
    ASSERT_TRUE(png.AddBand(source.copy(0, 50, size.width(), 250)));
    ASSERT_TRUE(png.Finish()) << png.ErrorString().toStdString();
    buffer.close();
    QImage back;
    ASSERT_TRUE(back.loadFromData(buffer.data(), "PNG"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), source);
}

TEST(PngBandWriter, FailuresAreReported)
{
    const QSize size(40, 30);
    // Too few rows: no complete picture.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PngBandWriter png(buffer, size, 100);
        ASSERT_TRUE(png.AddBand(picture(QSize(40, 10))));
        EXPECT_FALSE(png.Finish());
        EXPECT_FALSE(png.ErrorString().isEmpty());
    }
    // A band of the wrong width.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PngBandWriter png(buffer, size, 100);
        EXPECT_FALSE(png.AddBand(picture(QSize(41, 10))));
        EXPECT_FALSE(png.Finish());
    }
    // A device that takes nothing.
    {
        QBuffer buffer;
        buffer.open(QIODevice::ReadOnly);
        PngBandWriter png(buffer, size, 100);
        EXPECT_FALSE(png.AddBand(picture(size)));
        EXPECT_FALSE(png.Finish());
    }
}

TEST(BmpBandWriter, TheBitmapHoldsThePixelsBottomRowFirst)
{
    const QSize size(123, 77); // rows padded to four bytes
    const QImage source = picture(size);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    BmpBandWriter bmp(file, size, 600);
    for (int top = 0; top < size.height(); top += 10)
        ASSERT_TRUE(bmp.AddBand(source.copy(0, top, size.width(), std::min(10, size.height() - top))));
    ASSERT_TRUE(bmp.Finish()) << bmp.ErrorString().toStdString();
    file.close();

    QImage back;
    ASSERT_TRUE(back.load(file.fileName(), "BMP"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), source);
    EXPECT_EQ(back.dotsPerMeterX(), 23622); // 600 dots an inch
    // Too few rows is no picture.
    QTemporaryFile shortFile;
    ASSERT_TRUE(shortFile.open());
    BmpBandWriter partial(shortFile, size, 100);
    ASSERT_TRUE(partial.AddBand(source.copy(0, 0, size.width(), 5)));
    EXPECT_FALSE(partial.Finish());
}

namespace {

// `source` through a band writer, `rows` rows a band; empty when the writer
// failed.
template <class Writer> QByteArray streamed(const QImage& source, int rows, int dotsPerInch)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        Writer writer(buffer, source.size(), dotsPerInch);
        for (int top = 0; top < source.height(); top += rows) {
            if (!writer.AddBand(source.copy(0, top, source.width(), std::min(rows, source.height() - top))))
                return {};
        }
        if (!writer.Finish())
            return {};
    }
    return buffer.data();
}

QImage decoded(const QByteArray& file, const char* format)
{
    QImage image;
    image.loadFromData(file, format);
    return image.convertToFormat(QImage::Format_RGB888);
}

// A device that takes `room` bytes, then refuses as a full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (pos() + length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_size = std::max(m_size, pos() + length);
        return length;
    }

private:
    qint64 m_room;
    qint64 m_size = 0;
};

template <class Writer> void expectFailuresReported()
{
    const QSize size(40, 31);
    {
        SCOPED_TRACE("too few rows");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Writer writer(buffer, size, 100);
        ASSERT_TRUE(writer.AddBand(picture(QSize(40, 10))));
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(writer.ErrorString().isEmpty());
    }
    {
        SCOPED_TRACE("too many rows, then a band of the wrong width");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Writer writer(buffer, size, 100);
        EXPECT_FALSE(writer.AddBand(picture(QSize(40, 32))));
        Writer narrower(buffer, size, 100);
        EXPECT_FALSE(narrower.AddBand(picture(QSize(39, 10))));
        EXPECT_FALSE(narrower.Finish());
    }
    {
        SCOPED_TRACE("a device that fills up");
        FullDevice full(100);
        Writer writer(full, size, 100);
        const bool written = writer.AddBand(picture(size)) && writer.Finish();
        EXPECT_FALSE(written);
        EXPECT_EQ(writer.ErrorString(), QStringLiteral("No space left on device"));
    }
}

} // namespace

TEST(JpegAndTiffBandWriters, TheFileHoldsThePictureAndItsResolution)
{
    const QSize size(301, 203);
    QImage source = picture(size);
    source.setDotsPerMeterX(11811); // 300 dots an inch, as sheets are rendered
    source.setDotsPerMeterY(11811);
    QBuffer qtJpeg;
    qtJpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&qtJpeg, "jpeg").write(source));
    const QImage qtPixels = decoded(qtJpeg.data(), "JPEG");

    for (const int rows : {1, 10, 64, 203}) {
        SCOPED_TRACE(rows);
        const QByteArray tiff = streamed<TiffBandWriter>(source, rows, 300);
        ASSERT_FALSE(tiff.isEmpty());
        ASSERT_TRUE(tiff.startsWith(QByteArray("II*\0", 4)));
        EXPECT_EQ(decoded(tiff, "TIFF"), source.convertToFormat(QImage::Format_RGB888));

        const QByteArray jpeg = streamed<JpegBandWriter>(source, rows, 300);
        ASSERT_FALSE(jpeg.isEmpty());
        // The same encoder with the same settings: no more than rounding apart.
        EXPECT_LE(difference(decoded(jpeg, "JPEG"), qtPixels).largest, 1);

        for (const auto& [file, format] : {std::pair{tiff, "TIFF"}, std::pair{jpeg, "JPEG"}}) {
            QImage back;
            ASSERT_TRUE(back.loadFromData(file, format));
            EXPECT_EQ(back.size(), size);
            EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, 300, 0.5) << format;
            EXPECT_NEAR(back.dotsPerMeterY() * 0.0254, 300, 0.5) << format;
        }
    }
}

TEST(JpegAndTiffBandWriters, FailuresAreReported)
{
    {
        SCOPED_TRACE("JPEG");
        expectFailuresReported<JpegBandWriter>();
    }
    {
        SCOPED_TRACE("TIFF");
        expectFailuresReported<TiffBandWriter>();
    }
}

// What the libraries themselves refuse comes back as the writer's error,
// with nothing printed and the program still running.
TEST(JpegAndTiffBandWriters, TheLibrariesOwnErrorsAreReportedNotPrinted)
{
    testing::internal::CaptureStderr();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JpegBandWriter jpeg(buffer, QSize(70000, 2), 100); // wider than JPEG allows
    EXPECT_FALSE(jpeg.AddBand(picture(QSize(70000, 2))));
    EXPECT_FALSE(jpeg.Finish());
    TiffBandWriter tiff(buffer, QSize(0, 2), 100); // rows of no bytes
    EXPECT_FALSE(tiff.AddBand(QImage()));
    EXPECT_FALSE(tiff.Finish());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
    EXPECT_TRUE(jpeg.ErrorString().contains(QStringLiteral("65500"))) << jpeg.ErrorString().toStdString();
    EXPECT_TRUE(tiff.ErrorString().contains(QStringLiteral("scanline"))) << tiff.ErrorString().toStdString();
}
