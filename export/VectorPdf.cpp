#include "export/VectorPdf.h"

#include "document/CQuindleDoc.h"
#include "export/SectionRenderer.h"

#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Dots per inch of the page's coordinates; shapes and texts are vectors, so
// this only sets how finely their positions are written.
constexpr int kResolution = 1200;

} // namespace

namespace VectorPdf {

namespace {

// Draws section `section` into its place `put` on the page, as the
// section's picture is placed on the sheet: turned clockwise about the
// picture's corner, clipped to the section.
void drawSection(QPainter& painter, const CQuindleDoc& doc, int section, const SectionRenderer::Put& put)
{
    const qreal W = doc.SectionWidth(), H = doc.SectionHeight();
    painter.save();
    painter.translate(put.at);
    if (put.turn == 90) {
        painter.translate(H, 0);
        painter.rotate(90);
    } else if (put.turn == 180) {
        painter.translate(W, H);
        painter.rotate(180);
    }
    const QRectF area(0, 0, W, H);
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(doc.m_background[size_t(section - 1)]));
    for (const ElementPtr& e : doc.m_elements) {
        if (e->m_section != section)
            continue;
        painter.save();
        // The page corner (50, 50) goes to the section's corner.
        e->DrawPlaced(painter, Placement::Shifted(-0.5f, -0.5f));
        painter.restore();
    }
    painter.restore();
}

} // namespace

bool Write(const CQuindleDoc& doc, QIODevice& out, QString* why)
{
    const int fold = doc.FoldType();
    const QSize sheet = SectionRenderer::SheetSize(fold, doc.SectionWidth(), doc.SectionHeight(), 1.0f);
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("Quenlow Mirthel"));
    pdf.setTitle(doc.Title());
    pdf.setResolution(kResolution);
    pdf.setPageSize(QPageSize(QSizeF(sheet.width() / 100.0, sheet.height() / 100.0), QPageSize::Inch,
                              QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (why)
            *why = out.errorString();
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int pages = SectionRenderer::SheetCount(fold);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            pdf.newPage();
        // Card units are hundredths of an inch; the page is the sheet.
        painter.save();
        painter.scale(kResolution / 100.0, kResolution / 100.0);
        painter.fillRect(QRectF(0, 0, sheet.width(), sheet.height()), Qt::white);
        for (int s = 1; s <= SectionRenderer::SectionCount(fold); ++s) {
            for (const SectionRenderer::Put& put :
                 SectionRenderer::Puts(fold, s, doc.SectionWidth(), doc.SectionHeight(), 1.0f)) {
                if (put.sheet == page)
                    drawSection(painter, doc, s, put);
            }
        }
        painter.restore();
    }
    if (!painter.end()) {
        if (why)
            *why = out.errorString();
        return false;
    }
    return true;
}

} // namespace VectorPdf
