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

        QImage picture = device.convertToFormat(QImage::Format_RGB32);
        // Without a shadow the cut parts simply take the back colour.
        fillPolygons(picture, cut, shadow.on ? 0xFFFFFFFFu : back);
        if (!shadow.on) {
            device = picture;
            return;
        }

        // The shadow: the picture's outline in the shadow colour, cut where
        // the picture is cut, moved down and right and softened at the border.
        QImage shadowMask(w, h, QImage::Format_RGB32);
        shadowMask.fill(shadowColor);
        fillPolygons(shadowMask, cut, back);
        QImage cutMask(w, h, QImage::Format_RGB32);
        cutMask.fill(0xFFFFFFFFu);
        fillPolygons(cutMask, cut, 0xFF000000u);

        QImage canvas(w + 2 * kShadowMargin, h + 2 * kShadowMargin, QImage::Format_RGB32);
        canvas.fill(back);
        {
            QPainter p(&canvas);
            p.drawImage(kShadowMargin, kShadowMargin, shadowMask);
        }
        const int band = size + kShadowBandExtra;
        CImageProcessor(canvas).BlurredBorder(canvas, shadow.blurType, band, band);

        // Only the picture's own area is kept: the shadow that falls beyond
        // its right and bottom edges is dropped.
        QImage result(w, h, QImage::Format_RGB32);
        result.fill(back);
        {
            QPainter p(&result);
            p.drawImage(shadow.offsetX - kShadowMargin, shadow.offsetY - kShadowMargin, canvas);
        }
        // Where the picture is kept, the cut mask is white and the picture
        // shows through; in the cut parts the picture is white and the shadow
        // canvas shows.
        uchar* bits = result.bits();
        const qsizetype stride = result.bytesPerLine();
        RowBands::ForEach(h, w, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
                const auto* mask = reinterpret_cast<const QRgb*>(cutMask.constScanLine(y));
                const auto* pic = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    out[x] = (out[x] | mask[x]) & pic[x];
            }
        });
        device = result;
    } catch (...) {
        // The picture keeps its pixels from before the step.
    }
}
