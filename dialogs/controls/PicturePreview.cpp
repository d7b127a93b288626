/*
 * Shows a picture centred in a fixed square, shrunk to fit but never enlarged. The image and the
 * full size come in together, and the full size alone decides the placement.
 */
#include "dialogs/controls/PicturePreview.h"

#include <QPainter>

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
}

void PicturePreview::SetPicture(const QImage& picture, QSize fullSize)
{
    m_picture = picture;
    m_fullSize = fullSize;
    update();
}

void PicturePreview::Clear()
{
    m_picture = QImage();
    m_fullSize = QSize();
    update();
}

QRect PicturePreview::Placement(QSize picture, QSize area)
{
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0)
        return QRect();
    // A picture that fits keeps its size: 40 by 20 in a 100 by 100 area goes to (30, 40).
    if (w <= area.width() && h <= area.height())
        return QRect((area.width() - w) / 2, (area.height() - h) / 2, w, h);
    if (w > h) {
        // The longer side fills the area: 400 by 200 becomes 100 by 50 at (0, 25). The product is
        // taken in 64 bits so large sizes do not overflow.
        const int scaled = int(qint64(h) * area.width() / w);
        return QRect(0, (area.height() - scaled) / 2, area.width(), scaled);
    }
    const int scaled = int(qint64(w) * area.height() / h);
    return QRect((area.width() - scaled) / 2, 0, scaled, area.height());
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(Placement(m_fullSize, size()), m_picture);
    }
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
