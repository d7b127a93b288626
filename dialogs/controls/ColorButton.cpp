/*
 * Draws a push button with a colour swatch and a down arrow, and carries a click through to a
 * reported colour. Each click builds a new ColorPopup whose signals lead to the default colour, a
 * palette colour or a QColorDialog. Palette and dialog colours meet in Choose. SetColor on its own
 * changes what is shown and emits nothing.
 */
#include "dialogs/controls/ColorButton.h"

#include "dialogs/controls/ColorPopup.h"

#include <QColorDialog>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

constexpr int kArrowWidth = 10;
constexpr int kSwatchMargin = 5;

} // namespace

ColorButton::ColorButton(QWidget* parent, QRgb defaultColor, const QString& defaultText)
    : QPushButton(parent), m_color(Colors::withAlpha(defaultColor, 255)),
      m_default(Colors::withAlpha(defaultColor, 255)), m_defaultText(defaultText)
{
    connect(this, &QPushButton::clicked, this, &ColorButton::OpenPopup);
}

ColorPopup* ColorButton::Popup() const
{
    return m_popup.data();
}

QColorDialog* ColorButton::MoreColorsDialog() const
{
    return m_dialog.data();
}

void ColorButton::SetColor(QRgb color)
{
    // Forcing the alpha first lets the comparison see the colour alone: 0x00FF0000 and 0xFFFF0000
    // count as the same red and cause no repaint.
    color = Colors::withAlpha(color, 255);
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize ColorButton::sizeHint() const
{
    return QSize(60, QPushButton::sizeHint().height());
}

void ColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    // The right edge gives up the margin and the arrow's room. On a button 60 wide the swatch
    // covers x 5 to 44, and the arrow below starts at 47 and is 8 wide.
    const QRect inner = rect().adjusted(kSwatchMargin, kSwatchMargin, -kSwatchMargin - kArrowWidth, -kSwatchMargin);
    p.fillRect(inner, isEnabled() ? QColor::fromRgb(m_color) : palette().color(QPalette::Button));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawRect(inner.adjusted(0, 0, -1, -1));

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(inner.right() + 3, inner.top(), kArrowWidth - 2, inner.height());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}

void ColorButton::OpenPopup()
{
    // The old popup deletes itself once closed, and m_popup is pointed at the new one straight
    // after.
    if (m_popup)
        m_popup->close();
    auto* popup = new ColorPopup(m_default, m_defaultText, this);
    m_popup = popup;
    connect(popup, &ColorPopup::defaultChosen, this, [this] {
        // The colour is set before the signal, so a slot that reads Color() already gets the
        // default.
        SetColor(m_default);
        Q_EMIT colorChosen(kDefaultChosen);
    });
    connect(popup, &ColorPopup::colorChosen, this, &ColorButton::Choose);
    connect(popup, &ColorPopup::moreRequested, this, &ColorButton::OpenMoreColors);

    // Below the button, kept on its screen.
    popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the popup is wider than the screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
        // With too little room below, the popup moves up until its bottom meets the button's top.
        if (at.y() + popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
    }
    popup->move(at);
    popup->show();
}

void ColorButton::OpenMoreColors()
{
    // One dialog at a time: a further request leaves the open one as it is. The guarded pointer
    // turns null when the dialog is deleted.
    if (m_dialog)
        return;
    auto* dialog = new QColorDialog(QColor::fromRgb(m_color), this);
    dialog->setObjectName(QStringLiteral("moreColors"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& c) {
        if (c.isValid())
            Choose(c.rgb());
    });
    dialog->open();
}

void ColorButton::Choose(QRgb color)
{
    SetColor(color);
    Q_EMIT colorChosen(qint32(Colors::toColorRef(m_color)));
}
