#pragma once

#include <QImage>
#include <functional>

// Small pictures for the effect tests.
namespace PictureFixtures {

// A w x h ARGB32 picture whose pixel (x, y) is `pixel(x, y)`.
inline QImage Make(int w, int h, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

inline QImage Flat(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Every channel value 0..255 once per channel, with varied alpha: row y
// holds red = x, green = 255 - x, blue = (x * 7) % 256.
inline QImage Ramp()
{
    return Make(256, 3, [](int x, int y) {
        const int alpha = y == 0 ? 255 : (y == 1 ? 0 : 128);
        return qRgba(x, 255 - x, (x * 7) % 256, alpha);
    });
}

// A busy picture: every pixel different, a few fully transparent.
inline QImage Busy(int w, int h)
{
    return Make(w, h, [](int x, int y) {
        const int alpha = (x + y) % 11 == 0 ? 0 : 255;
        return qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y + 17) % 256, alpha);
    });
}

} // namespace PictureFixtures
