#include "picture/CCommonLib.h"

#include "picture/CImageProcessor.h"
#include "picture/EdgeShapes.h"
#include "picture/EffectParams.h"
#include "picture/ProgramRandom.h"
#include "picture/RowBands.h"
#include "platform/ColorRef.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The band of the shadow canvas that is blurred: as deep as the cut, plus
// room for the shadow to soften on both sides of it.
constexpr int kShadowBandExtra = 5 + 15;
// The shadow canvas is this much larger than the picture on each side.
constexpr int kShadowMargin = 3;

// Fills each polygon (odd-even, without smoothing: the cut's pixels take the
// brush's colour exactly, so the key colour of transparent pixels survives).
void fillPolygons(QImage& target, const QList<QPolygon>& polygons, QRgb color)
{
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QPolygon& polygon : polygons) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(polygon);
        path.closeSubpath();
        p.fillPath(path, QColor::fromRgb(color));
    }
}

} // namespace

QList<QPolygon> CCommonLib::ShapesFor(int code, int width, int height, int size, int sides)
{
    switch (code) {
    case Effect::TornEdges:
        return EdgeShapes::Torn(width, height, size, sides, ProgramRandom::Shared());
    case Effect::SawEdges:
        return EdgeShapes::Saw(width, height, size, sides);
    case Effect::SharktoothEdges:
        return EdgeShapes::Sharktooth(width, height, size, sides);
    case Effect::WaveEdges:
        return EdgeShapes::Wave(width, height, size, sides);
    default:
        return {};
    }
}

void CCommonLib::DrawEdges(QImage& device, int code, int size, int sides, quint32 backColor,
                           const Shadow& shadow)
{
    const int w = device.width();
    const int h = device.height();
    if (device.isNull() || size + 5 >= w)
        return;
    try {
        const QRgb back = Colors::fromColorRef(backColor);
        const QRgb shadowColor = Colors::fromColorRef(shadow.color);
        const QList<QPolygon> cut = ShapesFor(code, w, h, size, sides);

        if (!shadow.on) {
            // Without a shadow the cut parts simply take the back colour.
            QImage picture = device.convertToFormat(QImage::Format_RGB32);
            fillPolygons(picture, cut, back);
            device = picture;
            return;
        }

        // Which pixels are cut away.
        QImage cutMask(w, h, QImage::Format_Alpha8);
        cutMask.fill(0);
        fillPolygons(cutMask, cut, 0xFF000000u);
        const auto isCut = [&cutMask](int x, int y) { return cutMask.constScanLine(y)[x] != 0; };

        // The shadow: the picture's outline in the shadow colour on the back
        // colour, with a margin around it, softened at the border.
        const int cw = w + 2 * kShadowMargin;
        const int ch = h + 2 * kShadowMargin;
        QImage canvas(cw, ch, QImage::Format_RGB32);
        if (canvas.isNull())
            return;
        uchar* canvasBits = canvas.bits();
        const qsizetype canvasStride = canvas.bytesPerLine();
        RowBands::ForEach(ch, cw, [&](int first, int end) {
            for (int v = first; v < end; ++v) {
                auto* out = reinterpret_cast<QRgb*>(canvasBits + v * canvasStride);
                const int y = v - kShadowMargin;
                for (int u = 0; u < cw; ++u) {
                    const int x = u - kShadowMargin;
                    const bool kept = x >= 0 && x < w && y >= 0 && y < h && !isCut(x, y);
                    out[u] = kept ? shadowColor : back;
                }
            }
        });
        const int band = size + kShadowBandExtra;
        CImageProcessor(canvas).BlurredBorder(canvas, shadow.blurType, band, band);

        // The cut parts show the shadow canvas, moved by the shadow's offset;
        // the rest shows the picture. Only the picture's own area is kept: the
        // shadow that falls beyond its right and bottom edges is dropped.
        QImage result(w, h, QImage::Format_RGB32);
        if (result.isNull())
            return;
        const QImage picture = device.convertToFormat(QImage::Format_RGB32);
        const int dx = shadow.offsetX - kShadowMargin;
        const int dy = shadow.offsetY - kShadowMargin;
        uchar* bits = result.bits();
        const qsizetype stride = result.bytesPerLine();
        RowBands::ForEach(h, w, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
                const auto* pic = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                const auto* mask = cutMask.constScanLine(y);
                const int v = y - dy;
                const auto* shade =
                    v >= 0 && v < ch ? reinterpret_cast<const QRgb*>(canvas.constScanLine(v)) : nullptr;
                for (int x = 0; x < w; ++x) {
                    if (!mask[x]) {
                        out[x] = pic[x];
                        continue;
                    }
                    const int u = x - dx;
                    out[x] = shade && u >= 0 && u < cw ? shade[u] : back;
                }
            }
        });
        device = result;
    } catch (...) {
        // The picture keeps its pixels from before the step.
    }
}
