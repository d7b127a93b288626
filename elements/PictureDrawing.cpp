#include "elements/PictureDrawing.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Shrinking a large photo with area averaging costs far more than drawing it,
// and the design view draws the same picture at the same size on every
// paint. The shrunk copies are kept, keyed by the picture's contents (its
// cache key changes whenever its pixels do) and the size, up to this many
// kilobytes in all; sections drawn on several threads share them.
constexpr int kScaledCacheKilobytes = 48 * 1024;

struct ScaledKey
{
    qint64 picture;
    int width;
    int height;
    bool operator==(const ScaledKey&) const = default;
};

size_t qHash(const ScaledKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.picture, k.width, k.height);
}

QMutex& cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QCache<ScaledKey, QImage>& scaledCache()
{
    static QCache<ScaledKey, QImage> cache(kScaledCacheKilobytes);
    return cache;
}

QImage shrunk(const QImage& picture, int w, int h)
{
    const ScaledKey key{picture.cacheKey(), w, h};
    {
        QMutexLocker lock(&cacheMutex());
        if (const QImage* hit = scaledCache().object(key))
            return *hit;
    }
    QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qsizetype kilobytes = std::max<qsizetype>(1, scaled.sizeInBytes() / 1024);
    QMutexLocker lock(&cacheMutex());
    scaledCache().insert(key, new QImage(scaled), kilobytes);
    return scaled;
}

} // namespace

namespace PictureDrawing {

void DrawStretched(QPainter& painter, const QImage& picture, const QRectF& target)
{
    if (picture.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Device pixels the target covers along each of its sides.
    const QTransform t = painter.deviceTransform();
    const qreal deviceWidth = target.width() * std::hypot(t.m11(), t.m12());
    const qreal deviceHeight = target.height() * std::hypot(t.m21(), t.m22());
    // Smooth transformed drawing samples only the nearest four pixels, which
    // is fine down to half size; below that, average first.
    if (picture.width() > 2 * deviceWidth || picture.height() > 2 * deviceHeight) {
        const int w = std::clamp(int(std::ceil(deviceWidth)), 1, picture.width());
        const int h = std::clamp(int(std::ceil(deviceHeight)), 1, picture.height());
        painter.drawImage(target, shrunk(picture, w, h));
        return;
    }
    painter.drawImage(target, picture);
}

} // namespace PictureDrawing
