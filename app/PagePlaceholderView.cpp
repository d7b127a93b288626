/*
 * Paints a plain page on a grey desk and repaints when the card asks its views to update. PageRect
 * does the scaling and paintEvent fills what it returns. The card is held weakly, so once it is
 * gone only the desk is drawn.
 */
#include "app/PagePlaceholderView.h"

#include "document/CQuindleDoc.h"

#include <QPainter>

namespace {
const QColor kDesk(192, 192, 192);
constexpr double kFirstZoom = 0.75;
} // namespace

PagePlaceholderView::PagePlaceholderView(CQuindleDoc& doc, QWidget* parent) : QWidget(parent), m_doc(&doc)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(&doc, &CQuindleDoc::viewsUpdateRequested, this, [this] { update(); });
}

QRect PagePlaceholderView::PageRect() const
{
    if (!m_doc)
        return QRect();
    // The page extent (the section plus a 50-unit margin all round) spans
    // the section's size times the zoom, as the design view maps it.
    const double w = m_doc->SectionWidth();
    const double h = m_doc->SectionHeight();
    // With a width of 500 and a margin of 50, sx is 375 / 600 = 0.625, giving left 31 and width
    // 312 after truncation. Each axis has its own scale.
    const double sx = w * kFirstZoom / (w + 2 * CQuindleDoc::kPageMargin);
    const double sy = h * kFirstZoom / (h + 2 * CQuindleDoc::kPageMargin);
    return QRect(int(CQuindleDoc::kPageMargin * sx), int(CQuindleDoc::kPageMargin * sy), int(w * sx),
                 int(h * sy));
}

void PagePlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kDesk);
    if (!m_doc)
        return;
    const int section = m_doc->m_currentSection;
    QColor page = Qt::white;
    // Sections count from 1, the array from 0; a number out of range leaves the page white.
    if (section >= 1 && section <= CQuindleDoc::kSectionCount)
        page = QColor::fromRgb(m_doc->m_background[section - 1]); // drawn opaque
    const QRect r = PageRect();
    p.fillRect(r, page);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past its rectangle, hence the smaller size.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

RulerPlaceholder::RulerPlaceholder(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
}

void RulerPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
}
