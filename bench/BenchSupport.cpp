#include "BenchSupport.h"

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
        for (int x = 0; x < w; ++x)
            row[x] = qRgb((x * 255 / w + seed) & 0xFF, (y * 255 / h) & 0xFF, ((x ^ y) + seed) & 0xFF);
    }
    return image;
}

int RunBenchmarks(int argc, char** argv, bool widgets)
{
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
