/*
 * Routes both views of a combo box through one virtual method, PaintEntry. In the open list a
 * delegate paints the background and then calls it for the row; in the closed field paintEvent
 * lets the style draw the empty box and then calls it for the current entry. The two static
 * helpers give subclasses a common look for samples and labels.
 */
#include "dialogs/controls/DrawnEntryCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kLabelPointSize = 8;

class EntryDelegate : public QStyledItemDelegate
{
public:
    EntryDelegate(DrawnEntryCombo* box, int entryHeight)
        : QStyledItemDelegate(box), m_box(box), m_entryHeight(entryHeight)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? option.palette.highlight()
                                                                               : option.palette.base());
        m_box->PaintEntry(*painter, option.rect, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The height is raised when needed and never lowered: with an entry height of 20, a row of
        // 16 becomes 20 and a row of 24 stays 24.
        s.setHeight(std::max(s.height(), m_entryHeight));
        return s;
    }

private:
    DrawnEntryCombo* m_box;
    int m_entryHeight;
};

} // namespace

DrawnEntryCombo::DrawnEntryCombo(QWidget* parent, int entryHeight) : QComboBox(parent)
{
    // The combo is the delegate's parent, so the delegate's pointer back to it stays valid for as
    // long as the delegate is in use.
    setItemDelegate(new EntryDelegate(this, entryHeight));
}

void DrawnEntryCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With nothing selected the index is -1, which PaintEntry must not be given here.
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!isEnabled())
        painter.setOpacity(0.5);
    PaintEntry(painter, field, currentIndex());
}

void DrawnEntryCombo::DrawSampleFrame(QPainter& painter, const QRect& sample)
{
    QPen frame(Qt::black, kFrameWidth);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is taken off each side. A 20 by 10 sample is
    // outlined along an 18 by 8 path, and the line stays inside.
    const qreal inset = kFrameWidth / 2.0;
    painter.drawRect(QRectF(sample).adjusted(inset, inset, -inset, -inset));
}

void DrawnEntryCombo::DrawLabel(QPainter& painter, const QRect& rect, const QString& text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kLabelPointSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}
