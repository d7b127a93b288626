#include "export/SheetBands.h"

#include "document/CQuindleDoc.h"
#include "export/SectionRenderer.h"

#include <QPainter>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <vector>

namespace SheetBands {

QImage RenderBand(const CQuindleDoc& doc, int sheet, float k, int top, int rows)
{
    const int fold = doc.FoldType();
    const QSize size = SectionRenderer::SheetSize(fold, doc.SectionWidth(), doc.SectionHeight(), k);
    QImage band(std::max(size.width(), 1), std::max(rows, 1), QImage::Format_RGB888);
    band.fill(Qt::white);
    QPainter painter(&band);

    const QSize section = SectionRenderer::SectionPixels(doc, k);
    const int sw = section.width(), sh = section.height();
    for (int s = 1; s <= SectionRenderer::SectionCount(fold); ++s) {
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
                // Turned rows [a, b) are the section's rows [sh - b, sh - a).
                piece = SectionRenderer::RenderSectionPart(doc, s, k, QRect(0, sh - b, sw, b - a))
                            .transformed(QTransform().rotate(180), Qt::FastTransformation);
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
    return band;
}

bool Render(const CQuindleDoc& doc, int sheet, float k, int bandRows,
            const std::function<bool(int top, const QImage& band)>& sink)
{
    const int height = std::max(
        SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k).height(), 1);
    const int width =
        SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k).width();
    const int rowsPerBand = bandRows > 0 ? bandRows : std::clamp((1 << 20) / std::max(3 * width, 1), 16, 256);
    const int bands = (height + rowsPerBand - 1) / rowsPerBand;
    QThreadPool* pool = QThreadPool::globalInstance();
    // A few bands more than the pool has threads are kept under way.
    const int ahead = std::max(2, pool->maxThreadCount() + 1);

    std::vector<std::future<QImage>> done(static_cast<size_t>(bands));
    int started = 0;
    auto start = [&](int i) {
        auto promise = std::make_shared<std::promise<QImage>>();
        done[size_t(i)] = promise->get_future();
        const int top = i * rowsPerBand;
        const int rows = std::min(rowsPerBand, height - top);
        pool->start([&doc, promise, sheet, k, top, rows] {
            try {
                promise->set_value(RenderBand(doc, sheet, k, top, rows));
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
    };
    // Whatever happens, the bands under way finish before the card they
    // read may go.
    struct Drain
    {
        std::vector<std::future<QImage>>& done;
        ~Drain()
        {
            for (auto& f : done) {
                if (f.valid())
                    f.wait();
            }
        }
    } drain{done};

    for (; started < std::min(bands, ahead); ++started)
        start(started);
    for (int i = 0; i < bands; ++i) {
        QImage band;
        try {
            band = done[size_t(i)].get();
        } catch (...) {
            return false;
        }
        if (!sink(i * rowsPerBand, band))
            return false;
        if (started < bands)
            start(started++);
    }
    return true;
}

} // namespace SheetBands
