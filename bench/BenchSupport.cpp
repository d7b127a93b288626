/*
 * Makes repeatable material for the benchmark programs and runs them. Pictures and shapes are
 * computed from seeds and indexes, without random numbers, so separate runs time the same card.
 * RunBenchmarks has the Qt application in place before the first benchmark starts.
 */
#include "BenchSupport.h"

#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "elements/CCircle.h"
#include "elements/CRectangle.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeStar.h"
#include "elements/CText.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace BenchSupport {

QImage SamplePhoto(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask wraps a channel that the seed pushes past 255: at x = 1999 of 2000 with seed
        // 90, red is 254 + 90 = 344, which becomes 88.
        for (int x = 0; x < w; ++x)
            row[x] = qRgb((x * 255 / w + seed) & 0xFF, (y * 255 / h) & 0xFF, ((x ^ y) + seed) & 0xFF);
    }
    return image;
}

void FillSampleCard(CQuindleDoc& doc, int shapes)
{
    auto a = std::make_shared<CBtImage>(QPoint(70, 70), SamplePhoto(2000, 1500, 0), 425, 550, false);
    a->m_section = 1;
    doc.AddElement(a);
    auto b = std::make_shared<CBtImage>(QPoint(80, 300), SamplePhoto(2000, 1500, 90), 425, 550, false);
    b->m_section = 4;
    doc.AddElement(b);
    // The count includes the two photos, so exactly `shapes` are added only when the document was
    // empty at the start.
    for (int i = 0; doc.Elements().size() < shapes + 2; ++i) {
        // 37 shares no factor with 300, nor 53 with 420, so an x comes back only after 300 shapes
        // and a y after 420.
        const int x = 60 + (i * 37) % 300, y = 60 + (i * 53) % 420;
        const QPoint p(x, y), q(x + 50 + (i % 5) * 10, y + 40 + (i % 3) * 12);
        ElementPtr e;
        switch (i % 5) {
        case 0:
            e = std::make_shared<CRectangle>(p, q);
            e->m_fillStyle = 25 + i % 12;
            break;
        case 1:
            e = std::make_shared<CCircle>(p, q);
            e->m_fillStyle = 37 + i % 6;
            break;
        case 2:
            e = std::make_shared<CShapeStar>(p, q);
            break;
        case 3: {
            auto t = std::make_shared<CText>(p, QPoint(q.x() + 80, q.y() + 20));
            t->m_text = QStringLiteral("With love and best wishes for a happy new year");
            t->m_font.height = 12 + i % 12;
            e = t;
            break;
        }
        default:
            e = std::make_shared<CShapeHeart>(p, q);
            e->m_fillStyle = 2 + i % 23;
            break;
        }
        // Sections go round in fours and kinds in fives, so each kind reaches each section:
        // rectangles 0, 5, 10 and 15 land in sections 1, 2, 3 and 4.
        e->m_section = 1 + i % 4;
        e->m_shadowOn = i % 3 == 0;
        e->m_rotation = (i % 6) * 15;
        doc.AddElement(e);
    }
}

int RunBenchmarks(int argc, char** argv, bool widgets)
{
    // Qt chooses its platform when the application object is made, so this has to come first. A
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
