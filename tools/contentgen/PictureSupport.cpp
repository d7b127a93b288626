/*
 * Pixel work, PNG writing and thread handling used by the picture makers. TrimAndFit relies on
 * OpaqueBounds to find the drawing and hands on a null image when there is none, which SavePng
 * later turns into an error. BlurAlpha works in place on premultiplied pixels by repeating BoxPass
 * along rows and columns. ParallelFor spreads independent jobs over threads and returns only when
 * all of them have ended.
 */
#include "PictureSupport.h"

#include "SourceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QThread>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace PictureSupport {

// A pixel counts only when its alpha is above threshold, so with the default an alpha of 6 is
// ignored and 7 is kept. This stops faint edge pixels from widening the crop.
QRect OpaqueBounds(const QImage& picture, int threshold)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Starts out inside-out, so the first pixel found sets all four edges and right stays at -1 if
    // there is none.
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    // Both corners are inclusive: columns 10 to 19 give a width of 10.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage TrimAndFit(const QImage& picture, int longSide, int margin)
{
    const QRect bounds = OpaqueBounds(picture);
    if (bounds.isEmpty())
        return {};
    const QImage cropped = picture.copy(bounds);
    // longSide must be larger than twice the margin. A crop of 1000 x 600 with longSide 500 and
    // margin 8 is scaled to 484 x 290 and comes out as 500 x 306. Smaller crops are enlarged in
    // the same way.
    const int inner = longSide - 2 * margin;
    const QSize fitted = cropped.size().scaled(inner, inner, Qt::KeepAspectRatio);
    const QImage scaled = cropped.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(fitted + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(margin, margin, scaled);
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

namespace {

// One box pass over the alpha of every row (horizontal) or column.
void BoxPass(QImage& picture, int radius, bool horizontal)
{
    const int w = picture.width(), h = picture.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> alpha(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb& {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(horizontal ? l : i));
            return row[horizontal ? i : l];
        };
        // The row's alpha is copied first, because the loop below overwrites pixels that later
        // windows still need.
        for (int i = 0; i < length; ++i)
            alpha[i] = qAlpha(at(i));
        int sum = 0;
        const int span = 2 * radius + 1;
        // The window for the first pixel; positions past either end repeat the edge pixel, so the
        // span stays the same everywhere.
        for (int i = -radius; i <= radius; ++i)
            sum += alpha[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            const QRgb old = at(i);
            const int a = sum / span;
            // Premultiplied: the colour channels scale with the new alpha.
            const int oldA = qAlpha(old);
            if (oldA > 0) {
                at(i) = qRgba(qRed(old) * a / oldA, qGreen(old) * a / oldA, qBlue(old) * a / oldA, a);
            } else {
                at(i) = qRgba(0, 0, 0, a);
            }
            // Slides the window by one pixel, adding the one that enters and dropping the one that
            // leaves, so the cost does not grow with the radius. With radius 1, alphas 0 0 255 0 0
            // become 0 85 85 85 0.
            sum += alpha[std::min(i + radius + 1, length - 1)] - alpha[std::max(i - radius, 0)];
        }
    }
}

} // namespace

void BlurAlpha(QImage& picture, int radius)
{
    if (radius <= 0)
        return;
    // Each pass uses half the radius because the three add up: radius 5 gives passes of 2 and a
    // reach of 6 pixels. The minimum of 1 lets a radius of 1 still blur.
    const int pass = std::max(1, radius / 2);
    for (int i = 0; i < 3; ++i) {
        BoxPass(picture, pass, true);
        BoxPass(picture, pass, false);
    }
}

void SavePng(const QImage& picture, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (picture.isNull() || !picture.save(path, "PNG"))
        throw SourceError(QStringLiteral("cannot write %1").arg(path).toStdString());
}

void ParallelFor(int count, const std::function<void(int)>& job)
{
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The shared counter gives each index to just one thread, and a thread that finishes early
        // takes the next one, so slow jobs do not hold up the rest.
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Moves the counter to the end so that no new jobs start; those already running
                // are finished.
                next = count;
            }
        }
    };
    // No more than eight threads, counting the calling one, which works too; that is why the loop
    // below starts at 1.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // The workers use this function's local variables by reference, so all must be joined before
    // it returns or throws. After that, failure can be read without the lock.
    for (auto& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace PictureSupport
