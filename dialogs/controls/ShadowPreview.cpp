/*
 * Keeps the last shadow settings and repaints from them, with a fixed square centred in the box
 * and its shadow behind it.
 */
#include "dialogs/controls/ShadowPreview.h"

#include <QPainter>

ShadowPreview::ShadowPreview(QWidget* parent) : QGroupBox(parent) {}

void ShadowPreview::SetShadow(QRgb color, int offsetX, int offsetY)
{
    m_color = color;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    update();
}

QSize ShadowPreview::minimumSizeHint() const
{
    // Room for the square moved as far as the offsets go.
    return QSize(kSquare + 2 * 30 + 20, kSquare + 2 * 30 + 20);
}

void ShadowPreview::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    QPainter p(this);
    const QRect square(rect().center().x() - kSquare / 2, rect().center().y() - kSquare / 2, kSquare,
                       kSquare);
    // The shadow is drawn first so that the white square covers it; fromRgba keeps the alpha,
    // which carries the opacity.
    p.fillRect(square.translated(m_offsetX, m_offsetY), QColor::fromRgba(m_color));
    p.fillRect(square, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square.adjusted(0, 0, -1, -1));
}
