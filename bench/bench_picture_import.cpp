// Pictures on their way in: a 48-megapixel phone photo decoded whole, decoded
// at the size the card can use and at the size of the file dialog's preview
// (what walking through a folder of such photos costs), and a clip-art
// metafile of a few thousand records played at its offered size.
#include "picture/CMetaFile.h"
#include "platform/PictureFile.h"

#include "../tests/picture/MetaFileWriter.h"
#include "BenchSupport.h"

#include <QBuffer>
#include <QImageWriter>

#include <benchmark/benchmark.h>

namespace {

const QByteArray& phoneJpeg()
{
    static const QByteArray bytes = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        writer.write(BenchSupport::SamplePhoto(8000, 6000, 7));
        return out;
    }();
    return bytes;
}

void DecodePhoto(benchmark::State& state, QSize scaled)
{
    const QByteArray& bytes = phoneJpeg();
    for (auto _ : state) {
        const QImage picture = PictureFile::Decode(bytes, scaled);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetLabel("8000 x 6000 JPEG");
}
BENCHMARK_CAPTURE(DecodePhoto, Whole, QSize())->Unit(benchmark::kMillisecond);
// A Letter sheet at 300 DPI: about 8.4 megapixels.
BENCHMARK_CAPTURE(DecodePhoto, SheetSize, QSize(3349, 2512))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodePhoto, Preview, QSize(200, 150))->Unit(benchmark::kMillisecond);

void PlayMetafile(benchmark::State& state)
{
    MetaFileWriter w;
    w.Window(0, 0, 1200, 900);
    for (int i = 0; i < 1000; ++i) {
        w.Brush(0, quint32(i * 2654435761u) & 0xFFFFFF).Select(0);
        // Clip-art is many small shapes: triangles of up to 60 units here.
        const QPoint at((i * 37) % 1140, (i * 53) % 840);
        w.Points(MetaFileWriter::Polygon, {at, at + QPoint(60, 10), at + QPoint(20, 60)});
        w.Delete(0);
    }
    CMetaFile metafile;
    metafile.LoadBytes(w.Bytes(QRect(0, 0, 1200, 900), 1440));
    for (auto _ : state) {
        const QImage picture = metafile.Render(QSize(800, 600), 0xFFFDFEFF);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetLabel("1000 small filled triangles at 800 x 600");
}
BENCHMARK(PlayMetafile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, false);
}
