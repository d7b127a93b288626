/*
 * Lists the fill styles with a painted sample of each, using the same fill code as the card's
 * elements. SetColors changes the two colours that the samples share, and PaintEntry draws an
 * entry from its style number, which is also its index.
 */
#include "dialogs/controls/CGradientPatternCbo.h"

#include "elements/FillStyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLabelWidth = 26;
constexpr int kPatternEntryHeight = 22;
// Samples are painted as on a page shown at 100 %: 0.8 pixels per card unit.
constexpr qreal kPixelsPerUnit = 0.8;

} // namespace

CGradientPatternCbo::CGradientPatternCbo(QWidget* parent) : DrawnEntryCombo(parent, kPatternEntryHeight)
{
    // Adding the styles in ascending order is what makes index and style equal.
    for (int style = 0; style < FillStyle::kCount; ++style)
        addItem(EntryLabel(style), style);
    setMinimumHeight(kPatternEntryHeight + 4);
}

QString CGradientPatternCbo::EntryLabel(int style)
{
    // Style 0 gives "00:", style 7 gives "07" and style 12 gives "12".
    return style == 0 ? QStringLiteral("00:") : QString::asprintf("%02d", style);
}

void CGradientPatternCbo::SetColors(QRgb fill, QRgb second)
{
    m_fill = fill;
    m_second = second;
    update();
    // The open list is a separate widget, so updating the combo alone would leave its samples in
    // the old colours.
    if (view())
        view()->viewport()->update();
}

void CGradientPatternCbo::PaintEntry(QPainter& painter, const QRect& rect, int style) const
{
    painter.save();
    const QRect text(rect.left() + 2, rect.top(), kLabelWidth, rect.height());
    DrawLabel(painter, text, EntryLabel(style));

    const QRect sample =
        QRect(text.right() + 2, rect.top() + 3, rect.right() - text.right() - 6, rect.height() - 6);
    // A sample no larger than its own frame is left out.
    if (sample.width() > 2 * kFrameWidth && sample.height() > 2 * kFrameWidth) {
        if (style == 0) {
            painter.drawText(sample, Qt::AlignCenter, QStringLiteral("None"));
        } else {
            // The same fill the elements draw, in card units.
            painter.save();
            painter.translate(sample.topLeft());
            painter.scale(kPixelsPerUnit, kPixelsPerUnit);
            // Dividing by the scale makes the fill cover the sample exactly: 80 pixels become 100
            // card units, which the painter scales back to 80.
            const QRectF cards(0, 0, sample.width() / kPixelsPerUnit, sample.height() / kPixelsPerUnit);
            QPainterPath shape;
            shape.addRect(cards);
            FillStyle::Fill(painter, shape, cards, style, m_fill, m_second);
            painter.restore();
        }
        DrawSampleFrame(painter, sample);
    }
    painter.restore();
}
