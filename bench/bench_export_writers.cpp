// How long writing one printable sheet takes in each export format: a letter
// sheet at 300 dots per inch (2550 x 3300 pixels).
#include "export/ColorQuantizer.h"
#include "export/PdfExport.h"
#include "export/PictureWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A card-like sheet: soft gradients, a few shapes and some text.
const QImage& letterSheet()
{
    // The picture is drawn on the first call and kept, so later calls return the same image.
    // Drawing waits for that call because text needs the QGuiApplication that main creates first.
    static const QImage sheet = [] {
        QImage image(2550, 3300, QImage::Format_RGB32);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 2550, 3300);
        sky.setColorAt(0, QColor(250, 230, 240));
        sky.setColorAt(1, QColor(120, 170, 230));
        // A QImage made from a size starts with undefined pixels, so this fill has to cover the
        // whole rectangle before the shapes go on.
        p.fillRect(image.rect(), sky);
        p.setBrush(QColor(230, 60, 90));
        p.setPen(QPen(QColor(90, 20, 40), 12));
        p.drawEllipse(QRect(300, 400, 900, 700));
        p.setBrush(QColor(250, 200, 40));
        p.drawRect(QRect(1400, 1800, 800, 900));
        QFont font(QStringLiteral("Arial"));
        // A size in pixels keeps the text the same height whatever resolution the image reports.
        font.setPixelSize(160);
        p.setFont(font);
        p.setPen(QColor(40, 40, 90));
        p.drawText(QRect(200, 2900, 2150, 300), Qt::AlignCenter, QStringLiteral("Happy Birthday!"));
        return image;
    }();
    return sheet;
}

void writeAs(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    RecordingPrompt prompt;
    // The extension is the only thing that differs between the callers. The path stays the same
    // through the loop, so from the second pass on the writer meets the file of the pass before.
    const QString path = dir.filePath(QStringLiteral("sheet.") + QLatin1String(extension));
    for (auto _ : state) {
        if (!PictureWriter::Write(path, letterSheet()).done())
            state.SkipWithError("the sheet was not written");
    }
}

void BM_WritePng(benchmark::State& state)
{
    writeAs(state, "png");
}
void BM_WriteJpeg(benchmark::State& state)
{
    writeAs(state, "jpg");
}
void BM_WriteBmp(benchmark::State& state)
{
    writeAs(state, "bmp");
}
void BM_WriteGif(benchmark::State& state)
{
    writeAs(state, "gif");
}

void BM_QuantizeTo256Colours(benchmark::State& state)
{
    // DoNotOptimize keeps the compiler from dropping a result that nothing reads. No file is
    // written here, so the figure holds no disk time.
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorQuantizer::Quantize(letterSheet(), 256));
}

void BM_WritePdfPage(benchmark::State& state)
{
    QTemporaryDir dir;
    RecordingPrompt prompt;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        prompt.clear();
        // The list shares the sheet's pixels, since copying a QImage copies no pixel data until
        // one side is changed.
        if (!PdfExport::Run(QList<QImage>{letterSheet()}, 3.0f, pdf).done())
            state.SkipWithError("the PDF was not written");
    }
}

BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantizeTo256Colours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdfPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. A value already set in the environment is kept; an empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The PDF library is found next to the program in the build folder.
    SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
