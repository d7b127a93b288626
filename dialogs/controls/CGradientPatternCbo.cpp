#include "dialogs/controls/CGradientPatternCbo.h"

#include "elements/FillStyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kLabelWidth = 26;
constexpr int kFrameWidth = 2;
constexpr int kEntryHeight = 22;
constexpr int kLabelPointSize = 8;
// Samples are painted as on a page shown at 100 %: 0.8 pixels per card unit.
constexpr qreal kPixelsPerUnit = 0.8;

class PatternDelegate : public QStyledItemDelegate
{
public:
    explicit PatternDelegate(CGradientPatternCbo* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? option.palette.highlight()
                                                                               : option.palette.base());
        m_box->PaintEntry(*painter, option.rect, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), kEntryHeight));
        return s;
    }

private:
    CGradientPatternCbo* m_box;
};

} // namespace

CGradientPatternCbo::CGradientPatternCbo(QWidget* parent) : QComboBox(parent)
{
    for (int style = 0; style < FillStyle::kCount; ++style)
        addItem(EntryLabel(style), style);
    setItemDelegate(new PatternDelegate(this));
    setMinimumHeight(kEntryHeight + 4);
}

QString CGradientPatternCbo::EntryLabel(int style)
{
    return style == 0 ? QStringLiteral("00:") : QString::asprintf("%02d", style);
}

void CGradientPatternCbo::SetColors(QRgb fill, QRgb second)
{
    m_fill = fill;
    m_second = second;
    update();
    if (view())
        view()->viewport()->update();
}

void CGradientPatternCbo::PaintEntry(QPainter& painter, const QRect& rect, int style) const
{
    painter.save();
    QFont label(QStringLiteral("Arial"));
    label.setPointSize(kLabelPointSize);
    painter.setFont(label);
    painter.setPen(Qt::black);
    const QRect text(rect.left() + 2, rect.top(), kLabelWidth, rect.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, EntryLabel(style));

    const QRect sample =
        QRect(text.right() + 2, rect.top() + 3, rect.right() - text.right() - 6, rect.height() - 6);
    if (sample.width() > 2 * kFrameWidth && sample.height() > 2 * kFrameWidth) {
        if (style == 0) {
            painter.drawText(sample, Qt::AlignCenter, QStringLiteral("None"));
        } else {
            // The same fill the elements draw, in card units.
            painter.save();
            painter.translate(sample.topLeft());
            painter.scale(kPixelsPerUnit, kPixelsPerUnit);
            const QRectF cards(0, 0, sample.width() / kPixelsPerUnit, sample.height() / kPixelsPerUnit);
            QPainterPath shape;
            shape.addRect(cards);
            FillStyle::Fill(painter, shape, cards, style, m_fill, m_second);
            painter.restore();
        }
        painter.setPen(QPen(Qt::black, kFrameWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(sample).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0,
                                                 -kFrameWidth / 2.0));
    }
    painter.restore();
}

void CGradientPatternCbo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!isEnabled())
        painter.setOpacity(0.5);
    PaintEntry(painter, field, currentIndex());
}
