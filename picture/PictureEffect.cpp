#include "picture/PictureEffect.h"

#include "elements/CBtImage.h"
#include "picture/CCommonLib.h"
#include "picture/CImageProcessor.h"
#include "picture/PictureTurns.h"
#include "picture/RowBands.h"
#include "platform/WaitCursor.h"

#include <stdexcept>

namespace {

constexpr int kBlurKernel[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kSharpenKernel[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};

void requireMemory(const QImage& image)
{
    if (image.isNull())
        throw std::bad_alloc();
}

// The picture laid over the key colour: an opaque copy in which the
// transparent pixels are the key colour, and partly transparent ones are
// mixed with it.
QImage overKeyColor(const QImage& picture)
{
    QImage device(picture.size(), QImage::Format_RGB32);
    requireMemory(device);
    uchar* bits = device.bits();
    const qsizetype stride = device.bytesPerLine();
    const int width = picture.width();
    const QRgb key = CBtImage::kEdgeKeyColor;
    RowBands::ForEach(picture.height(), width, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                const QRgb p = in[x];
                const int a = qAlpha(p);
                if (a == 255) {
                    out[x] = p;
                } else if (a == 0) {
                    out[x] = key;
                } else {
                    const auto mix = [a](int c, int k) { return (c * a + k * (255 - a) + 127) / 255; };
                    out[x] =
                        qRgb(mix(qRed(p), qRed(key)), mix(qGreen(p), qGreen(key)), mix(qBlue(p), qBlue(key)));
                }
            }
        }
    });
    return device;
}

// Torn, saw, sharktooth and wave: the picture goes over the key colour into
// an opaque copy, the edges are cut there, and the copy comes back.
void drawnEdges(CBtImage& element, int code, const EffectParams& params)
{
    // A picture too narrow for the cut is left exactly as it is (the trip
    // over the key colour would otherwise make its transparent pixels opaque).
    if (params.value1 + 5 >= element.m_picture.width())
        return;
    element.SetOpaque();
    QImage device = overKeyColor(element.m_picture);
    CCommonLib::Shadow shadow;
    shadow.on = params.shadow != 0;
    CCommonLib().DrawEdges(device, code, params.value1, params.Sides(), quint32(params.backColor), shadow);
    // An opaque device pixel is an opaque ARGB pixel: the bits stay as they are.
    device.reinterpretAsFormat(QImage::Format_ARGB32);
    element.m_picture = device;
    if (element.m_hasTransparency)
        element.RestoreKeyTransparency();
    if (element.m_opacity < 255)
        element.ReapplyOpacity();
}

} // namespace

namespace PictureEffect {

void Apply(CBtImage& element, int code, const EffectParams& params)
{
    if (code < Effect::First || element.m_picture.isNull())
        return;
    WaitCursor wait;
    // Each preview step starts again from the picture the preview began with.
    if ((Effect::IsSliderEffect(code) || Effect::IsEdgeEffect(code)) && element.InPreview())
        element.m_picture = element.m_previewCopy;
    element.NormalizePicture();
    QImage& picture = element.m_picture;
    CImageProcessor processor(picture);

    switch (code) {
    case Effect::Brightness:
        processor.Brightness(picture, params.value1);
        break;
    case Effect::Contrast:
        processor.Contrast(picture, params.value1);
        break;
    case Effect::ColorBalance:
        processor.ColorBalance(picture, params.value1, params.value2, params.value3);
        break;
    case Effect::Invert:
        processor.Invert(picture);
        break;
    case Effect::Grey:
        processor.Grey(picture);
        break;
    case Effect::BlackAndWhite:
        processor.Threshold(picture, params.value1);
        break;
    case Effect::Blur:
        processor.Convolve(picture, kBlurKernel, 5, 25, 0);
        break;
    case Effect::Emboss:
        processor.Emboss(picture, params.value1);
        break;
    case Effect::Sharpen:
        processor.Convolve(picture, kSharpenKernel, 3, 7, 0);
        break;
    case Effect::Solarize:
        processor.Solarize(picture, params.value1);
        break;
    case Effect::FlipHorizontal:
        picture = PictureTurns::FlippedHorizontally(picture);
        break;
    case Effect::FlipVertical:
        picture = PictureTurns::FlippedVertically(picture);
        break;
    case Effect::RotateRight:
        picture = PictureTurns::TurnedRight(picture);
        break;
    case Effect::RotateLeft:
        picture = PictureTurns::TurnedLeft(picture);
        break;
    case Effect::FadeEdges:
        processor.Fade(picture, params.value1, params.Sides(), params.backColor);
        break;
    case Effect::BeveledEdges:
        processor.Bevel(picture, params.value1);
        break;
    case Effect::TornEdges:
    case Effect::SawEdges:
    case Effect::SharktoothEdges:
    case Effect::WaveEdges:
        drawnEdges(element, code, params);
        break;
    default:
        break;
    }
    requireMemory(element.m_picture);
    // The turns swap the picture's width and height; the frame on the card
    // stays as it was.
    element.NormalizePicture();
}

void Preview(CBtImage& element, int step)
{
    if (step == 1)
        element.BeginPreview();
    else if (step == 0)
        element.EndPreview();
}

} // namespace PictureEffect
