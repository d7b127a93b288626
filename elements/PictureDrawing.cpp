#include "elements/PictureDrawing.h"

#include <QCache>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Shrinking a large photo with area averaging costs far more than drawing it,
// and the design view draws the same picture at the same size on every
// paint. The shrunk copies are kept, keyed by the picture's contents (its
// cache key changes whenever its pixels do) and the size, up to this many
// kilobytes in all; sections drawn on several threads share them. The strips
// of one paint all start together: a copy one of them is making is waited
// for by the others rather than made again by each.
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

// The copies being made, and the signal that one is done; both under
// cacheMutex().
QSet<ScaledKey>& beingMade()
{
    static QSet<ScaledKey> keys;
    return keys;
}

QWaitCondition& madeOne()
{
    static QWaitCondition done;
    return done;
}

QImage shrunk(const QImage& picture, int w, int h)
{
    const ScaledKey key{picture.cacheKey(), w, h};
    // Only threads of the pool wait for each other: a thread outside it (the
    // user interface's) may be making a copy whose smooth scaling hands its
    // rows to the very pool threads that would be waiting for it. On a pool
    // thread, Qt's scaling runs on that thread alone.
    const bool onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
    QMutexLocker lock(&cacheMutex());
    while (onPool && beingMade().contains(key))
        madeOne().wait(&cacheMutex());
    if (const QImage* hit = scaledCache().object(key))
        return *hit;
    if (onPool)
        beingMade().insert(key);
    // Whatever happens while it is made, the others stop waiting for it.
    const auto made = qScopeGuard([&] {
        if (!lock.isLocked())
            lock.relock();
        if (onPool) {
            beingMade().remove(key);
            madeOne().wakeAll();
        }
    });
    lock.unlock();
    QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qsizetype kilobytes = std::max<qsizetype>(1, scaled.sizeInBytes() / 1024);
    lock.relock();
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

    auto draw = [&painter, &target](const QImage& drawn) {
        if (auto* sink = dynamic_cast<Sink*>(painter.device()))
            sink->Draw(painter, target, drawn);
        else
            painter.drawImage(target, drawn);
    };
    // Device pixels the target covers along each of its sides.
    const QTransform t = painter.deviceTransform();
    const qreal deviceWidth = target.width() * std::hypot(t.m11(), t.m12());
    const qreal deviceHeight = target.height() * std::hypot(t.m21(), t.m22());
    // Smooth transformed drawing samples only the nearest four pixels, which
    // is fine down to half size; below that, average first.
    if (picture.width() > 2 * deviceWidth || picture.height() > 2 * deviceHeight) {
        const int w = std::clamp(int(std::ceil(deviceWidth)), 1, picture.width());
        const int h = std::clamp(int(std::ceil(deviceHeight)), 1, picture.height());
        draw(shrunk(picture, w, h));
        return;
    }
    draw(picture);
}

} // namespace PictureDrawing
