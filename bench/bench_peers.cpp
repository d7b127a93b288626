// The card exported by the program side by side with Inkscape, librsvg and
// vips exporting the same card as an SVG drawing, each as a process of its own
// from start to finish: wall time and peak memory (the child's largest
// resident set). The cards are the benchmarks' quarter-fold letter card at
// 10, 100, 1000 and 5000 shapes with its two photos; the SVG of each is
// written here, by drawing the card's printed sheet onto Qt's SVG generator,
// so both sides draw the same elements. Peers that are not installed are
// skipped (./bench.sh installs them).
#include "BenchSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CFreehandLine.h"
#include "elements/CShapeStar.h"
#include "export/FoldImposition.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The cards, drawings and exports; kept for a look when
// GREETING_BENCH_KEEP is set.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool keep = [] {
        if (qEnvironmentVariableIsEmpty("GREETING_BENCH_KEEP"))
            return false;
        dir.setAutoRemove(false);
        qInfo("bench_peers keeps its files in %s", qPrintable(dir.path()));
        return true;
    }();
    Q_UNUSED(keep);
    return dir;
}

struct Files
{
    QString card;
    QString svg;
};

// A card as a card file and as an SVG drawing of its first printed sheet.
Files write(const QString& name, CQuindleDoc& doc)
{
    FoldImposition::PrepareCard(doc);
    Files f{folder().filePath(name + QStringLiteral(".mrtc")),
            folder().filePath(name + QStringLiteral(".svg"))};
    CardFile::Write(f.card, doc);
    // One sheet of 8.5 x 11 inches, in hundredths of an inch.
    QSvgGenerator svg;
    svg.setFileName(f.svg);
    svg.setResolution(100);
    svg.setSize(QSize(850, 1100));
    svg.setViewBox(QRect(0, 0, 850, 1100));
    QPainter painter(&svg);
    FoldImposition::PrintPage(painter, doc, 1, PrinterOffsets{}, FoldImposition::Device::Paper);
    painter.end();
    return f;
}

// The card of `shapes` shapes.
const Files& files(int shapes)
{
    static std::map<int, Files> made;
    auto found = made.find(shapes);
    if (found != made.end())
        return found->second;
    CQuindleDoc doc;
    BenchSupport::FillSampleCard(doc, shapes);
    return made.emplace(shapes, write(QStringLiteral("card%1").arg(shapes), doc)).first->second;
}

// The slow cases: one freehand line of 200,000 points wandering over the
// front, and 200 stars with outlines 200 units wide.
enum SlowCase
{
    kLongFreehandLine,
    kWideOutlines
};

const Files& slowCase(int which)
{
    static std::map<int, Files> made;
    auto found = made.find(which);
    if (found != made.end())
        return found->second;
    CQuindleDoc doc;
    if (which == kLongFreehandLine) {
        auto line = std::make_shared<CFreehandLine>(QPoint(80, 80), QPoint(80, 80));
        for (int k = 0; k < 200000; ++k)
            line->AddPoint(QPointF(80 + 160 + 150 * std::sin(k * 0.0013) + 20 * std::sin(k * 0.031),
                                   80 + 230 + 220 * std::cos(k * 0.0017) + 20 * std::cos(k * 0.029)));
        line->m_lineWidth = 2;
        line->m_section = 1;
        doc.AddElement(line);
    } else {
        for (int i = 0; i < 200; ++i) {
            const int x = 60 + (i * 37) % 300, y = 60 + (i * 53) % 420;
            auto star = std::make_shared<CShapeStar>(QPoint(x, y), QPoint(x + 60, y + 60));
            star->m_lineWidth = 200;
            star->m_section = 1 + i % 4;
            doc.AddElement(star);
        }
    }
    const QString name = which == kLongFreehandLine ? QStringLiteral("freehand") : QStringLiteral("wide");
    return made.emplace(which, write(name, doc)).first->second;
}

// Runs a program to its end; its wall time in seconds and its peak resident
// set in mebibytes, or a negative time when it failed.
std::pair<double, double> run(const QString& program, const QStringList& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        QList<QByteArray> storage;
        storage.append(program.toLocal8Bit());
        for (const QString& a : arguments)
            storage.append(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok ? seconds : -1.0, double(usage.ru_maxrss) / 1024.0};
}

void measure(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable()) {
        state.SkipWithError("not installed");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const auto [seconds, megabytes] = run(program, arguments);
        if (seconds < 0) {
            state.SkipWithError("the export failed");
            return;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, megabytes);
    }
    state.counters["peak_MiB"] = peak;
}

QString ours()
{
    return QStringLiteral(GREETING_BUILD_DIR "/greeting");
}

QString out(const char* extension)
{
    return folder().filePath(QStringLiteral("out.") + QLatin1String(extension));
}

// Arguments: shapes, dots per inch.
void BM_Png_Ours(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("png"), QStringLiteral("--dpi"),
             QString::number(state.range(1)), QStringLiteral("--overwrite")});
}
void BM_Png_Inkscape(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, QStringLiteral("inkscape"),
            {f.svg, QStringLiteral("--export-type=png"), QStringLiteral("--export-filename=") + out("png"),
             QStringLiteral("--export-dpi=%1").arg(state.range(1))});
}
void BM_Png_Librsvg(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    const QString dpi = QString::number(state.range(1));
    measure(state, QStringLiteral("rsvg-convert"),
            {QStringLiteral("-d"), dpi, QStringLiteral("-p"), dpi, f.svg, QStringLiteral("-o"), out("png")});
}
void BM_Pdf_Ours(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("pdf"), QStringLiteral("--dpi"),
             QString::number(state.range(1)), QStringLiteral("--overwrite")});
    state.counters["file_KiB"] = double(QFileInfo(out("pdf")).size()) / 1024.0;
}
void BM_PdfVector_Ours(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("pdf"), QStringLiteral("--vector"),
             QStringLiteral("--overwrite")});
    state.counters["file_KiB"] = double(QFileInfo(out("pdf")).size()) / 1024.0;
}
void BM_Pdf_Inkscape(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, QStringLiteral("inkscape"),
            {f.svg, QStringLiteral("--export-type=pdf"), QStringLiteral("--export-filename=") + out("pdf")});
    state.counters["file_KiB"] = double(QFileInfo(out("pdf")).size()) / 1024.0;
}

// JPEG and TIFF sheets beside vips drawing the SVG (through librsvg) and
// writing it on white, JPEG at the same quality as ours.
// Arguments: shapes, dots per inch.
void BM_Jpeg_Ours(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("jpg"), QStringLiteral("--dpi"),
             QString::number(state.range(1)), QStringLiteral("--overwrite")});
}
void BM_Jpeg_Vips(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, QStringLiteral("vips"),
            {QStringLiteral("flatten"), f.svg + QStringLiteral("[dpi=%1]").arg(state.range(1)),
             out("jpg") + QStringLiteral("[Q=75]"), QStringLiteral("--background=255")});
}
void BM_Tiff_Ours(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("tif"), QStringLiteral("--dpi"),
             QString::number(state.range(1)), QStringLiteral("--overwrite")});
}
void BM_Tiff_Vips(benchmark::State& state)
{
    const Files& f = files(int(state.range(0)));
    measure(state, QStringLiteral("vips"),
            {QStringLiteral("flatten"), f.svg + QStringLiteral("[dpi=%1]").arg(state.range(1)), out("tif"),
             QStringLiteral("--background=255")});
}

// Arguments: the slow case, dots per inch.
void BM_SlowPng_Ours(benchmark::State& state)
{
    const Files& f = slowCase(int(state.range(0)));
    measure(state, ours(),
            {QStringLiteral("--export"), f.card, out("png"), QStringLiteral("--dpi"),
             QString::number(state.range(1)), QStringLiteral("--overwrite")});
}
void BM_SlowPng_Librsvg(benchmark::State& state)
{
    const Files& f = slowCase(int(state.range(0)));
    const QString dpi = QString::number(state.range(1));
    measure(state, QStringLiteral("rsvg-convert"),
            {QStringLiteral("-d"), dpi, QStringLiteral("-p"), dpi, f.svg, QStringLiteral("-o"), out("png")});
}

void slowCases(benchmark::internal::Benchmark* b)
{
    b->Args({kLongFreehandLine, 300})->Args({kWideOutlines, 600});
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
}

void sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> dpis)
{
    for (const int shapes : {10, 100, 1000, 5000})
        for (const int dpi : dpis)
            b->Args({shapes, dpi});
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
}

} // namespace

BENCHMARK(BM_Png_Ours)->Apply([](auto* b) { sizes(b, {300, 600}); });
BENCHMARK(BM_Png_Inkscape)->Apply([](auto* b) { sizes(b, {300, 600}); });
BENCHMARK(BM_Png_Librsvg)->Apply([](auto* b) { sizes(b, {300, 600}); });
BENCHMARK(BM_Pdf_Ours)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_PdfVector_Ours)->Apply([](auto* b) { sizes(b, {300}); });
BENCHMARK(BM_Pdf_Inkscape)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_Jpeg_Ours)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_Jpeg_Vips)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_Tiff_Ours)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_Tiff_Vips)->Apply([](auto* b) { sizes(b, {600}); });
BENCHMARK(BM_SlowPng_Ours)->Apply(slowCases);
BENCHMARK(BM_SlowPng_Librsvg)->Apply(slowCases);

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
