/*
 * Splits a frame into horizontal strips and draws them at the same time on the global thread pool.
 * Boundaries turns the frame's height and its busy rows into a list of row limits, and Draw runs
 * the callback once per strip, blocking until the last one is done. The strips write straight into
 * the frame's own pixels, so nothing is put together afterwards.
 */
#include "view/FrameStrips.h"

#include "elements/FrameStrip.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace FrameStrips {

int Threads()
{
    return std::clamp(QThreadPool::globalInstance()->maxThreadCount(), 1, kMostStrips);
}

QList<int> Boundaries(int height, int busyTop, int busyBottom, int count)
{
    // Both clamps keep 0 <= top <= bottom, so an empty or reversed busy range gives no strips and
    // ends in {0, height}.
    const int top = std::clamp(busyTop, 0, std::max(0, height));
    const int bottom = std::clamp(busyBottom, top, std::max(0, height));
    const int strips = std::min(count, (bottom - top) / kLowestStrip);
    if (strips < 2)
        return {0, height};
    QList<int> rows{0};
    // Height 1000, busy rows 100 to 900 and count 4 give {0, 300, 500, 700, 1000}. The product is
    // taken in 64 bits so that it cannot overflow an int.
    for (int i = 1; i < strips; ++i)
        rows.append(top + int(qint64(bottom - top) * i / strips));
    rows.append(height);
    return rows;
}

bool Draw(QImage& frame, const QList<int>& boundaries,
          const std::function<void(QPainter&, FrameStrip*)>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // A thread of the pool waiting for strips could wait for itself.
    if (boundaries.size() <= 2 || pool->contains(QThread::currentThread())) {
        QPainter painter(&frame);
        draw(painter, nullptr);
        return true;
    }

    // Taken once, before any strip starts: bits() detaches a shared image, which must not happen
    // while other threads draw.
    uchar* bits = frame.bits();
    const QSize size = frame.size();
    const qsizetype stride = frame.bytesPerLine();
    const QImage::Format format = frame.format();
    auto drawStrip = [&](qsizetype i) {
        // An exception must not leave the pool's task: the release below would be skipped and the
        // caller would never wake.
        try {
            const int top = boundaries[i];
            const int rows = boundaries[i + 1] - top;
            // Wraps the frame's rows without copying them. It is declared before the painter so
            // that the painter is destroyed first.
            QImage strip(bits + top * stride, size.width(), rows, stride, format);
            QPainter painter(&strip);
            FrameStrip scope(painter, bits, size, stride, format, top, rows);
            draw(painter, &scope);
            return true;
        } catch (...) {
            return false;
        }
    };

    // Every strip on the pool: the painter on a thread outside the pool
    // would hand its large fills to the pool as well and wait for them.
    const qsizetype strips = boundaries.size() - 1;
    std::atomic<bool> failed = false;
    QSemaphore done;
    for (qsizetype i = 0; i < strips; ++i) {
        pool->start([&, i] {
            if (!drawStrip(i))
                failed = true;
            done.release();
        });
    }
    // The tasks hold references to this function's locals, so it may not return, even after a
    // failure, before every strip has released.
    done.acquire(int(strips));
    return !failed;
}

} // namespace FrameStrips
