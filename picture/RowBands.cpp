#include "picture/RowBands.h"

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// Below this many pixels starting threads costs more than it saves.
constexpr qint64 kParallelPixels = 128 * 1024;
// Bands per thread: enough for the threads to even out uneven rows.
constexpr int kBandsPerThread = 4;

// The pixel filters have a pool of their own, so they never wait behind
// (or hold up) other work of the program's global pool.
QThreadPool& pool()
{
    static QThreadPool* instance = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *instance;
}

// What the calling thread and the helpers share. Held by shared pointer: a
// helper that starts after the work is done finds no band and leaves.
struct Job
{
    std::function<void(int, int)> work;
    int rows = 0;
    int bandRows = 1;
    int bands = 0;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    QMutex mutex;
    QWaitCondition allDone;
    int done = 0;

    void RunBands()
    {
        for (;;) {
            const int band = next.fetch_add(1);
            if (band >= bands)
                return;
            const int first = band * bandRows;
            const int end = std::min(rows, first + bandRows);
            try {
                work(first, end);
            } catch (...) {
                failed = true;
            }
            QMutexLocker lock(&mutex);
            if (++done == bands)
                allDone.wakeAll();
        }
    }
};

} // namespace

namespace RowBands {

void ForEach(int rows, int pixelsPerRow, const std::function<void(int, int)>& work)
{
    if (rows <= 0)
        return;
    const int threads = pool().maxThreadCount();
    if (threads <= 1 || qint64(rows) * std::max(1, pixelsPerRow) < kParallelPixels || rows < 2) {
        work(0, rows);
        return;
    }
    auto job = std::make_shared<Job>();
    job->work = work;
    job->rows = rows;
    const int wanted = std::min(rows, threads * kBandsPerThread);
    job->bandRows = (rows + wanted - 1) / wanted;
    job->bands = (rows + job->bandRows - 1) / job->bandRows;
    const int helpers = std::min(threads - 1, job->bands - 1);
    for (int i = 0; i < helpers; ++i)
        pool().start([job] { job->RunBands(); });
    job->RunBands();
    {
        QMutexLocker lock(&job->mutex);
        while (job->done < job->bands)
            job->allDone.wait(&job->mutex);
    }
    if (job->failed)
        throw std::runtime_error("a picture filter band failed");
}

} // namespace RowBands
