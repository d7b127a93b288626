// Feeds arbitrary bytes to the metafile player: loading, measuring and
// playing them may not crash, hang, leak or allocate without bound, whatever
// the bytes claim.
//
//   fuzz_metafile --make-seeds DIR    writes seed metafiles, one per record kind
//   fuzz_metafile [libFuzzer options] CORPUS...
#include "../picture/MetaFileWriter.h"
#include "FuzzSupport.h"

#include "picture/CMetaFile.h"

#include <QImage>
#include <cstdlib>

namespace {

void makeSeeds(const QDir& dir)
{
    using W = MetaFileWriter;
    W shapes;
    shapes.Window(0, 0, 200, 100).Pen(0, 3, 0xFF).Brush(2, 0xFF00, 3).Select(0).Select(1);
    shapes.Box(W::Rectangle, QRect(10, 10, 50, 50)).Box(W::Ellipse, QRect(70, 10, 50, 50));
    shapes.Words(W::RoundRect, {10, 10, 90, 190, 60, 130});
    shapes.Points(W::Polygon, {{0, 0}, {100, 20}, {40, 90}}).Points(W::Polyline, {{5, 5}, {195, 95}});
    shapes.PolyPolygonOf({{{0, 0}, {10, 0}, {10, 10}}, {{20, 20}, {30, 20}, {30, 30}}});
    shapes.ArcOf(W::Pie, QRect(0, 0, 60, 60), {60, 30}, {30, 0})
        .ArcOf(W::Chord, QRect(0, 0, 60, 60), {0, 0}, {9, 9});
    shapes.ArcOf(W::Arc, QRect(0, 0, 60, 60), {1, 0}, {0, 1});
    shapes.Words(W::MoveTo, {5, 5}).Words(W::LineTo, {80, 190});
    FuzzSupport::WriteSeed(dir, "shapes.wmf", shapes.Bytes(QRect(0, 0, 200, 100), 96));

    W text;
    text.Window(-10, -10, 300, 80).Font(-24, 700, "Arial", 450).Select(0);
    text.Words(W::SetTextAlign, {24}).Words(W::SetBkMode, {2}).Text(10, 40, "Happy birthday");
    FuzzSupport::WriteSeed(dir, "text.wmf", text.Bytes());

    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xFF336699);
    W bitmaps;
    bitmaps.Window(0, 0, 100, 100).Bitmap(W::StretchDib, image, QRect(0, 0, 50, 50));
    bitmaps.Bitmap(W::DibStretchBlt, image, QRect(50, 50, -50, 50));
    FuzzSupport::WriteSeed(dir, "bitmaps.wmf", bitmaps.Bytes(QRect(0, 0, 100, 100), 1440));

    W state;
    state.Window(0, 0, 100, 100).Words(W::SetMapMode, {7}).Words(W::SaveDC, {});
    state.Words(W::SetViewportOrg, {10, 10}).Words(W::SetViewportExt, {50, 80}).Brush(0, 0xFF).Select(0);
    state.Box(W::Rectangle, QRect(0, 0, 100, 100)).Words(W::RestoreDC, {-1}).Delete(0);
    FuzzSupport::WriteSeed(dir, "state.wmf", state.Bytes(QRect(0, 0, 100, 100), 96));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::MakeSeedsIfAsked(*argc, *argv, makeSeeds);
    // Text needs the font database, which needs an application.
    FuzzSupport::StartHeadlessApplication("fuzz_metafile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CMetaFile metafile;
    if (!metafile.LoadBytes(bytes))
        return 0;
    (void)metafile.PixelSize();
    // A small picture: the player's work, not the picture's size, is tested.
    // A play may stop for painting far more than a drawing does, never for
    // a cancel nobody asked for, and it gives what it drew either way.
    CMetaFile::Played played = CMetaFile::Played::Whole;
    const QImage picture = metafile.Render(QSize(64, 48), 0xFFFDFEFF, nullptr, &played);
    if (picture.isNull() || played == CMetaFile::Played::Cancelled)
        std::abort();
    return 0;
}
