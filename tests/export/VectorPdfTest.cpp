// The PDF of drawings: a page for each side of the sheet, the size of the
// sheet, looking like the picture export, with its texts still texts.
#include "PdfTools.h"
#include "TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "export/CardExport.h"
#include "export/PdfExport.h"
#include "export/SectionRenderer.h"
#include "platform/RecordingPrompt.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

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
        doc.m_elements.append(box);
        auto ball = std::make_shared<CCircle>(QPoint(150, 320), QPoint(330, 500));
        ball->m_section = s;
        ball->m_fillStyle = 31; // a gradient
        doc.m_elements.append(ball);
        auto text = std::make_shared<CText>(QPoint(70, 420), QPoint(440, 520));
        text->m_section = s;
        text->m_text = QStringLiteral("Greetings%1").arg(s);
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 30;
        doc.m_elements.append(text);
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
        ASSERT_EQ(CardExport::ExportVectorPdf(doc, path, false), CardExport::Outcome::Written);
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
        for (int s = 1; s <= SectionRenderer::SectionCount(fold); ++s)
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
    EXPECT_EQ(CardExport::ExportVectorPdf(doc, path, false), CardExport::Outcome::Failed);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(
        prompt.texts()[0].startsWith(PdfExport::WriteFailedText(path).section(QLatin1Char('\n'), 0, 0)));

    // Asked first, a kept file stays as it was.
    const QString folder = TestSupport::FreshFolder(QStringLiteral("vector-pdf-keep"));
    const QString kept = folder + QStringLiteral("/card.pdf");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    prompt.answerNext(Prompt::Answer::No);
    EXPECT_EQ(CardExport::ExportVectorPdf(doc, kept, true), CardExport::Outcome::Declined);
    QFile back(kept);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("keep me"));
}
