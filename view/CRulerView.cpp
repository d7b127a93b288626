#include "view/CRulerView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Major ticks run the ruler's whole depth, middle ones half of it, the
// finer ones its lower third.
constexpr int kTickEnd = CRulerView::kThickness;
constexpr int kMiddleTickStart = CRulerView::kThickness / 2;
constexpr int kMinorTickStart = int(CRulerView::kThickness / 1.5);
// The mark: a narrow box across the ruler.
constexpr int kMarkFrom = 2;
constexpr int kMarkTo = 18;
// Numbers: small, and never closer than this many pixels.
constexpr int kLabelPixels = 9;
constexpr int kLabelSpacing = 28;
constexpr double kFinestSpacing = 3.5;

// Card units (hundredths of an inch) in one inch or one centimetre, and the
// divisions of it a ruler shows when there is room, finest first.
struct UnitScale
{
    double units;
    QList<int> divisions;
};

UnitScale scaleOf(MeasureUnit unit)
{
    if (unit == MeasureUnit::Centimetre)
        return {100.0 / 2.54, {10, 2, 1}};
    return {100.0, {8, 4, 2, 1}};
}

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

void CRulerView::SetMapping(const ViewMapping& mapping)
{
    const bool moved = mapping.Scale() != m_mapping.Scale() ||
                       (m_horizontal ? mapping.Scroll().x() != m_mapping.Scroll().x()
                                     : mapping.Scroll().y() != m_mapping.Scroll().y()) ||
                       mapping.SectionWidth() != m_mapping.SectionWidth() ||
                       mapping.SectionHeight() != m_mapping.SectionHeight();
    m_mapping = mapping;
    if (!moved)
        return;
    m_keptMarks.clear();
    update();
}

QList<CRulerView::Tick> CRulerView::Ticks(const ViewMapping& mapping, Qt::Orientation orientation,
                                          MeasureUnit unit, int length)
{
    QList<Tick> ticks;
    const double scale = mapping.Scale();
    if (length <= 0 || scale <= 0)
        return ticks;
    const UnitScale u = scaleOf(unit);
    const double unitPixels = u.units * scale;
    int divisions = 1;
    for (int d : u.divisions) {
        if (unitPixels / d >= kFinestSpacing) {
            divisions = d;
            break;
        }
    }
    // Every how many units a number fits.
    int labelEvery = 1;
    for (int n : {1, 2, 5, 10, 20, 50}) {
        labelEvery = n;
        if (unitPixels * n >= kLabelSpacing)
            break;
    }
    const bool horizontal = orientation == Qt::Horizontal;
    // The page's corner in the ruler's pixels (scrolled), and the pixel of
    // the ruler's first and last point in divisions from it.
    const double zero = CQuindleDoc::kPageMargin * scale - (horizontal ? mapping.Scroll().x() : mapping.Scroll().y());
    const double step = unitPixels / divisions;
    const int first = int(std::floor(-zero / step));
    const int last = int(std::ceil((length - zero) / step));
    for (int k = first; k <= last; ++k) {
        const int at = int(std::lround(zero + k * step));
        if (at < 0 || at >= length)
            continue;
        Tick tick{at, Tick::Minor, QString()};
        if (k % divisions == 0) {
            tick.level = Tick::Major;
            const int whole = k / divisions;
            if (whole % labelEvery == 0)
                tick.label = QString::number(unit == MeasureUnit::HundredthInch ? whole * 100 : whole);
        } else if (divisions % 2 == 0 && k % (divisions / 2) == 0) {
            tick.level = Tick::Middle;
        }
        ticks.append(tick);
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
    QFont font = this->font();
    font.setPixelSize(kLabelPixels);
    p.setFont(font);
    const int length = m_horizontal ? width() : height();
    const Qt::Orientation orientation = m_horizontal ? Qt::Horizontal : Qt::Vertical;
    for (const Tick& t : Ticks(m_mapping, orientation, MeasuringUnit(), length)) {
        const int from = t.level == Tick::Major    ? 0
                         : t.level == Tick::Middle ? kMiddleTickStart
                                                   : kMinorTickStart;
        if (m_horizontal)
            p.drawLine(t.position, from, t.position, kTickEnd);
        else
            p.drawLine(from, t.position, kTickEnd, t.position);
        if (t.label.isEmpty())
            continue;
        if (m_horizontal)
            p.drawText(QPoint(t.position + 2, kLabelPixels), t.label);
        else
            p.drawText(QPoint(1, t.position + kLabelPixels + 1), t.label);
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
