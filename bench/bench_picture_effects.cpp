// Every picture effect on a 4000 x 3000 photo, and beside it the same
// operation done by the `vips` command (libvips-tools) on the same photo.
//
// The vips figures include starting the command and reading and writing the
// picture in vips's own uncompressed format; Vips/copy measures that part
// alone, so "Vips/op - Vips/copy" is what vips spends on the operation.
// Ours work on the picture in memory, as the program does.
#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "picture/EffectParams.h"
#include "picture/PictureEffect.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"
#include "view/contracts/ViewMessages.h"

#include "BenchSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const QImage& photo()
{
    static const QImage image = BenchSupport::SamplePhoto(kWidth, kHeight, 40);
    return image;
}

EffectParams paramsFor(int code)
{
    EffectParams p;
    p.code = code;
    p.value1 = 60;
    p.value2 = -40;
    p.value3 = 20;
    switch (code) {
    case Effect::Emboss:
        p.value1 = 3;
        break;
    case Effect::FadeEdges:
        p.value1 = 20;
        break;
    case Effect::BeveledEdges:
        p.value1 = 12;
        break;
    case Effect::TornEdges:
    case Effect::SawEdges:
    case Effect::SharktoothEdges:
        p.value1 = 15;
        break;
    case Effect::WaveEdges:
        p.value1 = 4;
        break;
    default:
        break;
    }
    if (Effect::IsEdgeEffect(code)) {
        p.left = p.top = p.right = p.bottom = 1;
        p.backColor = 0x00FFFFFF;
    }
    return p;
}

void ours(benchmark::State& state, int code, bool shadow)
{
    CBtImage element;
    EffectParams params = paramsFor(code);
    params.shadow = shadow;
    for (auto _ : state) {
        state.PauseTiming();
        element.m_picture = photo().copy();
        state.ResumeTiming();
        PictureEffect::Apply(element, code, params);
        benchmark::DoNotOptimize(element.m_picture.constBits());
    }
}

// One step of a slider's live preview: back to the pixels the preview began
// with, then the effect with the new position.
void previewStep(benchmark::State& state, int code)
{
    CBtImage element;
    element.m_picture = photo().copy();
    element.BeginPreview();
    EffectParams params = paramsFor(code);
    int step = 0;
    for (auto _ : state) {
        params.value1 = (step++ % 20) * 10 - 100;
        if (code == Effect::FadeEdges)
            params.value1 = 10 + step % 30;
        PictureEffect::Apply(element, code, params);
        benchmark::DoNotOptimize(element.m_picture.constBits());
    }
}

// What the user waits for after letting go of a slider: the step above,
// sent to the design view as the slider dialog sends it, and the view's
// repaint of the card with the photo on it.
void previewOnCard(benchmark::State& state, int code)
{
    CQuindleDoc doc;
    auto picture = std::make_shared<CBtImage>(QPoint(60, 60), photo().copy(), 425, 550, false);
    picture->m_section = doc.m_currentSection;
    doc.AddElement(picture);
    doc.Select(picture);
    CQuindleView view(doc);
    view.resize(1200, 900);
    view.show();
    view.OnCommand(Cmd::Zoom100);
    view.SendViewMessage(ViewMessage::PicturePreview{ViewMessage::PicturePreview::kBegin});
    view.RenderFrame();
    EffectParams params = paramsFor(code);
    int step = 0;
    for (auto _ : state) {
        params.value1 = code == Effect::FadeEdges ? 10 + step++ % 30 : (step++ % 20) * 10 - 100;
        view.SendViewMessage(ViewMessage::ApplyPictureEffect{params});
        const QImage frame = view.RenderFrame();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The photo in vips's format, and the masks of the two convolutions.
struct VipsFiles
{
    // In memory where the system has a memory file system, so that vips's
    // reading and writing cost as little as they can.
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/greeting-bench-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/greeting-bench-XXXXXX")};
    QString photo;
    QString out;
    bool ready = false;

    VipsFiles()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty())
            return;
        const QString png = dir.filePath(QStringLiteral("photo.png"));
        photo = dir.filePath(QStringLiteral("photo.v"));
        out = dir.filePath(QStringLiteral("out.v"));
        if (!BenchSupport::SamplePhoto(kWidth, kHeight, 40).save(png))
            return;
        ready = QProcess::execute(QStringLiteral("vips"), {QStringLiteral("copy"), png, photo}) == 0;
        write(QStringLiteral("blur.mat"),
              "5 5 25 0\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n");
        write(QStringLiteral("sharpen.mat"), "3 3 7 0\n-1 -1 -1\n-1 15 -1\n-1 -1 -1\n");
    }
    void write(const QString& name, const char* text)
    {
        QFile f(dir.filePath(name));
        ready = ready && f.open(QIODevice::WriteOnly) && f.write(text) > 0;
    }
    QString mask(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

VipsFiles& vipsFiles()
{
    static VipsFiles files;
    return files;
}

void vips(benchmark::State& state, QStringList args)
{
    VipsFiles& files = vipsFiles();
    if (!files.ready) {
        state.SkipWithError("vips is not installed (./bench.sh installs libvips-tools)");
        return;
    }
    for (QString& a : args) {
        if (a == QLatin1String("IN"))
            a = files.photo;
        else if (a == QLatin1String("OUT"))
            a = files.out;
        else if (a.endsWith(QLatin1String(".mat")))
            a = files.mask(a.toLatin1().constData());
    }
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("vips"), args) != 0) {
            state.SkipWithError("vips failed");
            return;
        }
    }
}

#define OURS(name, code)                                                                                     \
    BENCHMARK_CAPTURE(ours, name, code, false)->Unit(benchmark::kMillisecond)->UseRealTime()
#define VIPS(name, ...)                                                                                      \
    BENCHMARK_CAPTURE(vips, name, QStringList{__VA_ARGS__})->Unit(benchmark::kMillisecond)->UseRealTime()

OURS(brightness, Effect::Brightness);
VIPS(brightness_linear, "linear", "IN", "OUT", "1.3", "0", "--uchar");
OURS(contrast, Effect::Contrast);
// A leading blank keeps vips from reading the negative offset as an option.
VIPS(contrast_linear, "linear", "IN", "OUT", "2", " -60", "--uchar");
OURS(color_balance, Effect::ColorBalance);
VIPS(color_balance_linear, "linear", "IN", "OUT", "1.3 0.8 1.1 1", "0", "--uchar");
OURS(invert, Effect::Invert);
VIPS(invert, "invert", "IN", "OUT");
OURS(grey, Effect::Grey);
VIPS(grey_colourspace, "colourspace", "IN", "OUT", "b-w");
OURS(black_and_white, Effect::BlackAndWhite);
OURS(blur, Effect::Blur);
VIPS(blur_conv5x5, "conv", "IN", "OUT", "blur.mat", "--precision", "integer");
OURS(emboss, Effect::Emboss);
OURS(sharpen, Effect::Sharpen);
VIPS(sharpen_conv3x3, "conv", "IN", "OUT", "sharpen.mat", "--precision", "integer");
OURS(solarize, Effect::Solarize);
OURS(flip_horizontal, Effect::FlipHorizontal);
VIPS(flip_horizontal, "flip", "IN", "OUT", "horizontal");
OURS(flip_vertical, Effect::FlipVertical);
VIPS(flip_vertical, "flip", "IN", "OUT", "vertical");
OURS(rotate_right, Effect::RotateRight);
VIPS(rotate_right, "rot", "IN", "OUT", "d90");
OURS(rotate_left, Effect::RotateLeft);
VIPS(rotate_left, "rot", "IN", "OUT", "d270");
OURS(fade_edges, Effect::FadeEdges);
OURS(bevel_edges, Effect::BeveledEdges);
OURS(torn_edges, Effect::TornEdges);
OURS(saw_edges, Effect::SawEdges);
OURS(sharktooth_edges, Effect::SharktoothEdges);
OURS(wave_edges, Effect::WaveEdges);
BENCHMARK_CAPTURE(ours, saw_edges_with_shadow, Effect::SawEdges, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
VIPS(copy, "copy", "IN", "OUT");

BENCHMARK_CAPTURE(previewStep, brightness, Effect::Brightness)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(previewStep, fade_edges, Effect::FadeEdges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(previewOnCard, brightness, Effect::Brightness)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(previewOnCard, fade_edges, Effect::FadeEdges)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, true);
}
