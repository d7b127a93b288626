#include "export/SheetBands.h"
#include "export/Imposition.h"

#include "document/CQuindleDoc.h"
#include "export/SectionRenderer.h"

#include <QPainter>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Draws rows [top, top + band.height()) of the sheet into `band`, a 24-bit
// RGB picture as wide as the sheet.
void drawBand(const CQuindleDoc& doc, int sheet, float k, int top, QImage& band)
{
    const int fold = doc.FoldType();
    const int rows = band.height();
    band.fill(Qt::white);
    QPainter painter(&band);

    const QSize section = SectionRenderer::SectionPixels(doc, k);
    const int sw = section.width(), sh = section.height();
    for (int s = 1; s <= Imposition::SectionCount(fold); ++s) {
        for (const SectionRenderer::Put& put :
             SectionRenderer::Puts(fold, s, doc.SectionWidth(), doc.SectionHeight(), k)) {
            if (put.sheet != sheet)
                continue;
            // The rows [a, b) of the turned section picture that reach the
            // band, a row more on each side for a place between pixels.
            const int turnedHeight = put.turn == 90 ? sw : sh;
            const qreal y = put.at.y();
            const int a = std::max(0, int(std::floor(top - y)) - 1);
            const int b = std::min(turnedHeight, int(std::ceil(top + rows - y)) + 1);
            if (a >= b)
                continue;
            QImage piece;
            switch (put.turn) {
            case 180:
                // Turned rows [a, b) are the section's rows [sh - b, sh - a),
                // turned in place.
                piece = SectionRenderer::RenderSectionPart(doc, s, k, QRect(0, sh - b, sw, b - a))
                            .mirrored(true, true);
                break;
            case 90:
                // A quarter turn clockwise: turned rows are section columns.
                piece = SectionRenderer::RenderSectionPart(doc, s, k, QRect(a, 0, b - a, sh))
                            .transformed(QTransform().rotate(90), Qt::FastTransformation);
                break;
            default:
                piece = SectionRenderer::RenderSectionPart(doc, s, k, QRect(0, a, sw, b - a));
                break;
            }
            painter.drawImage(QPointF(put.at.x(), y + a - top), piece);
        }
    }
}

// The bands of one sheet under way. At most `limit` band pictures exist at
// a time, counting the ones a sink still holds after it returned (a writer
// that encodes them on the pool), and the memory of a band let go is used
// again for a later one. Band pictures are made on this memory and give it
// back when their last copy goes, whenever and on whichever thread that is.
class Flight : public std::enable_shared_from_this<Flight>
{
public:
    Flight(int bands, int limit, qsizetype bandBytes)
        : m_limit(limit), m_bandBytes(bandBytes), m_done(size_t(bands)), m_finished(size_t(bands), 0)
    {
    }
    ~Flight()
    {
        for (uchar* memory : m_spare)
            delete[] memory;
    }
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    std::mutex mutex;
    std::condition_variable changed;

    // With the mutex held: whether another band picture may be made.
    bool CanTake() const { return m_out < m_limit; }
    // With the mutex held: the memory for another band picture.
    uchar* Take()
    {
        ++m_out;
        if (!m_spare.empty()) {
            uchar* memory = m_spare.back();
            m_spare.pop_back();
            return memory;
        }
        try {
            return new uchar[size_t(m_bandBytes)];
        } catch (...) {
            --m_out;
            throw;
        }
    }
    // A band picture on `memory`, which it gives back when its last copy goes.
    QImage Picture(uchar* memory, int width, int rows, qsizetype bytesPerLine)
    {
        auto* lease = new Lease{shared_from_this(), memory};
        QImage picture(memory, width, rows, bytesPerLine, QImage::Format_RGB888, &Flight::GiveBack, lease);
        if (picture.isNull())
            GiveBack(lease);
        return picture;
    }
    // Memory that never became a picture.
    void Return(uchar* memory)
    {
        {
            std::lock_guard lock(mutex);
            m_spare.push_back(memory);
            --m_out;
        }
        changed.notify_all();
    }
    void Finished(int i, QImage band)
    {
        {
            std::lock_guard lock(mutex);
            m_done[size_t(i)] = std::move(band);
            m_finished[size_t(i)] = 1;
            ++m_finishedCount;
        }
        changed.notify_all();
    }
    // With the mutex held.
    bool IsFinished(int i) const { return m_finished[size_t(i)] != 0; }
    int FinishedCount() const { return m_finishedCount; }
    QImage TakeBand(int i) { return std::move(m_done[size_t(i)]); }
    // With the mutex held: the bands not handed on, to be let go once it
    // is not (letting a band go takes the mutex).
    std::vector<QImage> TakeRest() { return std::exchange(m_done, {}); }

private:
    struct Lease
    {
        std::shared_ptr<Flight> flight;
        uchar* memory;
    };
    static void GiveBack(void* info)
    {
        auto* lease = static_cast<Lease*>(info);
        lease->flight->Return(lease->memory);
        delete lease;
    }

    const int m_limit;
    const qsizetype m_bandBytes;
    int m_out = 0;
    std::vector<uchar*> m_spare;
    std::vector<QImage> m_done;
    std::vector<char> m_finished;
    int m_finishedCount = 0;
};

} // namespace

namespace SheetBands {

QImage RenderBand(const CQuindleDoc& doc, int sheet, float k, int top, int rows)
{
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    QImage band(std::max(size.width(), 1), std::max(rows, 1), QImage::Format_RGB888);
    drawBand(doc, sheet, k, top, band);
    return band;
}

int BandsInFlight()
{
    return std::max(1, QThreadPool::globalInstance()->maxThreadCount()) + 2;
}

bool Render(const CQuindleDoc& doc, int sheet, float k, int bandRows,
            const std::function<bool(int top, const QImage& band)>& sink)
{
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    const int height = std::max(size.height(), 1);
    const int width = std::max(size.width(), 1);
    const int rowsPerBand = bandRows > 0 ? bandRows : std::clamp((1 << 20) / (3 * width), 16, 256);
    const int bands = (height + rowsPerBand - 1) / rowsPerBand;
    // Rows as a picture of Qt's own would lay them out.
    const qsizetype bytesPerLine = ((qsizetype(width) * 24 + 31) / 32) * 4;
    QThreadPool* pool = QThreadPool::globalInstance();
    const auto flight = std::make_shared<Flight>(bands, BandsInFlight(), bytesPerLine * rowsPerBand);

    int started = 0;
    auto start = [&](int i, uchar* memory) {
        const int top = i * rowsPerBand;
        const int rows = std::min(rowsPerBand, height - top);
        pool->start([&doc, flight, memory, sheet, k, top, rows, width, bytesPerLine, i] {
            QImage band;
            try {
                band = flight->Picture(memory, width, rows, bytesPerLine);
                if (!band.isNull())
                    drawBand(doc, sheet, k, top, band);
            } catch (...) {
                if (band.isNull())
                    flight->Return(memory);
                band = QImage();
            }
            flight->Finished(i, std::move(band));
        });
    };

    std::unique_lock lock(flight->mutex);
    // Whatever happens, the bands under way finish before the card they
    // read may go.
    struct Drain
    {
        std::unique_lock<std::mutex>& lock;
        Flight& flight;
        const int& started;
        ~Drain()
        {
            if (!lock.owns_lock())
                lock.lock();
            flight.changed.wait(lock, [&] { return flight.FinishedCount() == started; });
            const std::vector<QImage> rest = flight.TakeRest();
            lock.unlock();
        }
    } drain{lock, *flight, started};

    for (int next = 0; next < bands;) {
        // Another band is started whenever one may be made; otherwise the
        // next one from the top is handed on once it has rendered. When
        // every band started is handed on, only the sink can give one back.
        flight->changed.wait(lock, [&] {
            return (started < bands && flight->CanTake()) || (next < started && flight->IsFinished(next));
        });
        if (started < bands && flight->CanTake()) {
            uchar* memory = nullptr;
            try {
                memory = flight->Take();
            } catch (...) {
                return false;
            }
            lock.unlock();
            start(started, memory);
            ++started;
            lock.lock();
            continue;
        }
        QImage band = flight->TakeBand(next);
        lock.unlock();
        if (band.isNull() || !sink(next * rowsPerBand, band))
            return false;
        band = QImage();
        ++next;
        lock.lock();
    }
    return true;
}

} // namespace SheetBands
