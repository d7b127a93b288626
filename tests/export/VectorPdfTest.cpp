// The PDF of drawings: a page for each side of the sheet, the size of the
// sheet, looking like the picture export, with its texts still texts.
#include "PdfTools.h"
#include "TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CBtImage.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "export/CardExport.h"
#include "export/Imposition.h"
#include "export/PdfExport.h"
#include "export/SectionRenderer.h"
#include "platform/RecordingPrompt.h"

#include <QFile>
#include <QMap>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const CardExport::Options kVector{.output = CardExport::Options::Output::VectorPdf};

void fill(CQuindleDoc& doc, int fold)
{
    doc.SetFoldType(fold);
    doc.m_background = {0xFFFFF8E8u, 0xFFE8F0FFu, 0xFFFFFFFFu, 0xFFF0FFF0u};
    for (int s = 1; s <= 4; ++s) {
        auto box = std::make_shared<CRectangle>(QPoint(90, 90), QPoint(300, 260));
        box->m_section = s;
        box->m_fillColor = 0xFFC03050;
        box->m_lineWidth = 4;
        box->m_rotation = 10;
        doc.AddElement(box);
        auto ball = std::make_shared<CCircle>(QPoint(150, 320), QPoint(330, 500));
        ball->m_section = s;
        ball->m_fillStyle = 31; // a gradient
        doc.AddElement(ball);
        auto text = std::make_shared<CText>(QPoint(70, 420), QPoint(440, 520));
        text->m_section = s;
        text->m_text = QStringLiteral("Greetings%1").arg(s);
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 30;
        doc.AddElement(text);
    }
    doc.PrepareForDrawing();
}

// The share of pixels whose channels differ by more than a tenth, seen from
// four times as far: a hatch's fine pattern may fall half a pixel apart and
// texts are smoothed their own way, which shows in single pixels only.
double differingShare(const QImage& a, const QImage& b)
{
    auto far = [](const QImage& i) {
        return i.convertToFormat(QImage::Format_RGB32)
            .scaled(i.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage p = far(a), q = far(b);
    if (p.size() != q.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y), d = q.pixel(x, y);
            differing += std::abs(qRed(c) - qRed(d)) > 25 || std::abs(qGreen(c) - qGreen(d)) > 25 ||
                         std::abs(qBlue(c) - qBlue(d)) > 25;
        }
    }
    return double(differing) / (double(p.width()) * p.height());
}

// A drawing as clip-art is: flat colours with smooth edges, a transparent
// corner and a half transparent band.
QImage drawing()
{
    QImage p(300, 200, QImage::Format_ARGB32);
    p.fill(qRgb(250, 240, 200));
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(30, 40, 120, 90), QColor(200, 30, 60));
    painter.setBrush(QColor(40, 90, 220));
    painter.drawEllipse(QRect(140, 60, 130, 110));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, 40, 40), Qt::transparent);
    painter.fillRect(QRect(0, 180, 300, 20), QColor(0, 120, 0, 128));
    return p;
}

// A photo as far as a compressor can tell: every pixel its own.
QImage noise(int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(p.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return p;
}

void addPicture(CQuindleDoc& doc, const QImage& picture, int section, QPoint at)
{
    auto e = std::make_shared<CBtImage>(at, picture, 400, 400, false);
    e->m_section = section;
    doc.AddElement(e);
}

} // namespace

TEST(VectorPdf, PagesAreTheSheetsDrawnAsThePicturesShowThem)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("vector-pdf"));
    for (const int fold : {FoldQuarterSide, FoldNoteTop, FoldPostcard}) {
        SCOPED_TRACE(fold);
        RecordingPrompt prompt;
        CQuindleDoc doc;
        fill(doc, fold);
        const QString path = folder + QStringLiteral("/card%1.pdf").arg(fold);
        ASSERT_TRUE(TestSupport::ExportAndTell(doc, path, kVector).done());
        EXPECT_EQ(prompt.texts(), QStringList{PdfExport::SucceededText(path)});

        const PdfTools::Info info = PdfTools::Read(path);
        const QList<QImage> sheets = SectionRenderer::RenderSheets(doc, 1.0f);
        ASSERT_EQ(info.pages, sheets.size());
        for (int page = 0; page < info.pages; ++page) {
            const QSize sheet = sheets[page].size(); // hundredths of an inch at factor 1
            EXPECT_NEAR(info.pageSizes[page].width(), sheet.width() * 0.72, 0.5);
            EXPECT_NEAR(info.pageSizes[page].height(), sheet.height() * 0.72, 0.5);
            EXPECT_LT(differingShare(PdfTools::Render(path, page + 1, 100), sheets[page]), 0.02);
        }
        // Texts stay texts, and there is no page picture.
        const QString text = PdfTools::Text(path);
        for (int s = 1; s <= Imposition::SectionCount(fold); ++s)
            EXPECT_TRUE(text.contains(QStringLiteral("Greetings%1").arg(s))) << s;
        EXPECT_TRUE(PdfTools::ImageEncodings(path).size() < sheets.size() * 4);
    }
}

TEST(VectorPdf, AFailedExportLeavesAnEarlierFileAsItWas)
{
    RecordingPrompt prompt;
    CQuindleDoc doc;
    fill(doc, FoldHalfTop);
    const QString path = QStringLiteral("/nonexistent-folder-for-tests/card.pdf");
    EXPECT_TRUE(TestSupport::ExportAndTell(doc, path, kVector).failed());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(
        prompt.texts()[0].startsWith(PdfExport::WriteFailedText(path).section(QLatin1Char('\n'), 0, 0)));

    // A file the user keeps stays as it was.
    const QString folder = TestSupport::FreshFolder(QStringLiteral("vector-pdf-keep"));
    const QString kept = folder + QStringLiteral("/card.pdf");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    CardExport::Options keeping = kVector;
    keeping.keep = QStringList{kept};
    prompt.clear();
    EXPECT_EQ(TestSupport::ExportAndTell(doc, kept, keeping).status, FileOutcome::Status::Refused);
    EXPECT_TRUE(prompt.texts().isEmpty());
    QFile back(kept);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("keep me"));
}

TEST(VectorPdf, EachPictureGoesInOnceAtItsOwnSizeLosslessUnlessJpegIsSmaller)
{
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfTop); // two sheets
    const QImage art = drawing();
    const QImage photo = noise(240, 160);
    // The drawing twice on the front, and on the inside from pixels of its
    // own, as two elements read from a card file have them; the photo once.
    addPicture(doc, art, 1, QPoint(60, 60));
    addPicture(doc, art, 1, QPoint(80, 300));
    addPicture(doc, art.copy(), 3, QPoint(60, 60));
    addPicture(doc, photo, 2, QPoint(60, 60));
    doc.PrepareForDrawing();
    const QString path =
        TestSupport::FreshFolder(QStringLiteral("vector-pdf-pictures")) + QStringLiteral("/card.pdf");
    RecordingPrompt prompt;
    ASSERT_TRUE(CardExport::Export(doc, path, kVector).done());

    QList<PdfTools::PlacedImage> arts, masks, photos;
    for (const PdfTools::PlacedImage& image : PdfTools::Images(path)) {
        if (image.type == QLatin1String("smask"))
            masks << image;
        else if (image.size == art.size())
            arts << image;
        else if (image.size == photo.size())
            photos << image;
        else
            ADD_FAILURE() << "a picture of " << image.size.width() << " x " << image.size.height();
    }
    ASSERT_EQ(arts.size(), 3);
    QSet<int> pages;
    for (const PdfTools::PlacedImage& image : arts) {
        EXPECT_EQ(image.object, arts[0].object);
        EXPECT_EQ(image.encoding, QLatin1String("image"));
        pages << image.page;
    }
    EXPECT_EQ(pages.size(), 2);
    ASSERT_EQ(masks.size(), 3);
    for (const PdfTools::PlacedImage& mask : masks) {
        EXPECT_EQ(mask.object, masks[0].object);
        EXPECT_EQ(mask.size, art.size());
        EXPECT_EQ(mask.encoding, QLatin1String("image"));
    }
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos[0].encoding, QLatin1String("jpeg"));

    // The drawing's pixels are its own, its transparency too, wherever it is
    // drawn.
    const QList<QImage> extracted = PdfTools::ExtractImages(path);
    int exact = 0, alphaExact = 0;
    for (const QImage& image : extracted) {
        if (image.size() != art.size())
            continue;
        bool colours = true, alpha = true;
        for (int y = 0; y < art.height(); ++y) {
            for (int x = 0; x < art.width(); ++x) {
                const QRgb want = art.pixel(x, y), got = image.pixel(x, y);
                colours = colours && qRed(want) == qRed(got) && qGreen(want) == qGreen(got) &&
                          qBlue(want) == qBlue(got);
                alpha = alpha && qAlpha(want) == qRed(got) && qRed(got) == qBlue(got);
            }
        }
        exact += colours;
        alphaExact += alpha;
    }
    EXPECT_EQ(exact, 3);
    EXPECT_EQ(alphaExact, 3);
}

TEST(VectorPdf, FillsOfTheSameRampShareOneGradient)
{
    // However many shapes take the same ramps, the file holds each ramp's
    // functions and shading once.
    QMap<int, std::pair<qsizetype, qsizetype>> counts;
    for (const int shapes : {1, 30}) {
        CQuindleDoc doc;
        doc.SetFoldType(FoldQuarterSide);
        for (int i = 0; i < shapes; ++i) {
            for (const int style : {26, 31}) { // a bell blend and a plain one
                auto ball = std::make_shared<CCircle>(QPoint(60 + 7 * i, 60 + 5 * i + style),
                                                      QPoint(160 + 9 * i, 140 + 3 * i + style));
                ball->m_section = 1;
                ball->m_fillStyle = style;
                doc.AddElement(ball);
            }
        }
        doc.PrepareForDrawing();
        const QString path = TestSupport::FreshFolder(QStringLiteral("vector-pdf-ramps")) +
                             QStringLiteral("/card%1.pdf").arg(shapes);
        RecordingPrompt prompt;
        ASSERT_TRUE(CardExport::Export(doc, path, kVector).done());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        counts[shapes] = {bytes.count("/FunctionType"), bytes.count("/ShadingType")};
        EXPECT_EQ(PdfTools::Read(path).pages, 1);
    }
    EXPECT_GT(counts[1].first, 2);
    EXPECT_EQ(counts[30], counts[1]);
}
