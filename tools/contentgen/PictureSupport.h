#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Pixel helpers the makers share.
namespace PictureSupport {

// The smallest rectangle holding every pixel more opaque than `threshold`;
// empty for a picture with none.
QRect OpaqueBounds(const QImage& picture, int threshold = 6);

// Crops `picture` to its drawn pixels, scales it so that its longer side is
// `longSide` less twice `margin`, and centres it on a transparent picture
// with `margin` clear pixels all round. The result is plain ARGB32.
QImage TrimAndFit(const QImage& picture, int longSide, int margin);

// Blurs the alpha of a premultiplied picture in place (three box passes,
// which come close to a Gaussian of the same radius).
void BlurAlpha(QImage& picture, int radius);

// Writes a PNG, making the folder first; throws SourceError on failure.
void SavePng(const QImage& picture, const QString& path);

// Runs `job(i)` for i in [0, count) on every core of the machine. The first
// exception a job throws is thrown again once all have stopped.
void ParallelFor(int count, const std::function<void(int)>& job);

} // namespace PictureSupport
