#include "view/CRulerView.h"


#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Long ticks run the ruler's whole depth, short ones its lower third.
constexpr int kTickEnd = CRulerView::kThickness;
constexpr int kShortTickStart = int((0 + CRulerView::kThickness) / 1.5);
// The mark: a narrow box across the ruler.
constexpr int kMarkFrom = 2;
constexpr int kMarkTo = 18;

} // namespace

CRulerView::CRulerView(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_horizontal(orientation == Qt::Horizontal)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

QSize CRulerView::sizeHint() const
{
    return m_horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

void CRulerView::SetZoom(float zoom)
{
    m_zoom = zoom;
    m_keptMarks.clear();
    update();
}

void CRulerView::SetScrollOrigin(QPoint origin)
{
    const int along = m_horizontal ? origin.x() : origin.y();
    if (along == m_scrollOrigin)
        return;
    m_scrollOrigin = along;
    update();
}

QList<CRulerView::Tick> CRulerView::Ticks(float zoom, int scrollOriginUnits, int length)
{
    QList<Tick> ticks;
    const int s = scrollOriginUnits;
    const int e = s % 100;
    const int limit = length + e;
    const int step = int(std::trunc(zoom * 20.0f));
    const int longStep = int(std::floor(zoom * 20.0f * 5.0f));
    if (limit <= 0 || step <= 0)
        return ticks;
    const int shift = int(std::trunc(float(s) * zoom));
    // The counter runs far enough for the ticks to reach the ruler's end
    // however far the view is scrolled.
    const int end = std::max(limit, length + shift);
    for (int c = 0; c < end; c += step) {
        const int at = c - shift;
        if (at >= length)
            break;
        if (at < 0)
            continue;
        ticks.append(Tick{at, longStep > 0 && c % longStep == 0});
    }
    return ticks;
}

// The box from (position - 1, 2) to (position + 1, 18), edges excluded: two
// pixels across, sixteen along.
QRect CRulerView::MarkRect(int position) const
{
    return m_horizontal ? QRect(position - 1, kMarkFrom, 2, kMarkTo - kMarkFrom)
                        : QRect(kMarkFrom, position - 1, kMarkTo - kMarkFrom, 2);
}

void CRulerView::ShowMark(QPoint viewPixel, bool final)
{
    const int position = m_horizontal ? viewPixel.x() : viewPixel.y();
    const int previous = m_mark;
    if (final) {
        m_keptMarks.append(position);
        m_mark = -1;
    } else {
        m_mark = position;
    }
    if (previous >= 0)
        update(MarkRect(previous).adjusted(-1, -1, 1, 1));
    update(MarkRect(position).adjusted(-1, -1, 1, 1));
}

void CRulerView::paintEvent(QPaintEvent*)
{
    // Drawn off-screen, so the mark can invert what lies under it.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    const int length = m_horizontal ? width() : height();
    for (const Tick& t : Ticks(m_zoom, m_scrollOrigin, length)) {
        const int from = t.isLong ? 0 : kShortTickStart;
        if (m_horizontal)
            p.drawLine(t.position, from, t.position, kTickEnd);
        else
            p.drawLine(from, t.position, kTickEnd, t.position);
    }
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QList<int> marks = m_keptMarks;
    if (m_mark >= 0)
        marks.append(m_mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kMarkColor));
    for (int m : marks)
        p.drawRect(MarkRect(m));
    p.end();
    QPainter(this).drawImage(0, 0, image);
}
