/*
 * Stores a picture and works out its place afresh on each repaint, so the preview follows the
 * group's size. PictureRect picks the size by the fit mode, and paintEvent draws there on top of
 * the group box's own look.
 */
#include "dialogs/controls/PreviewGroup.h"

#include <QPainter>

namespace {

constexpr int kMarginX = 20;
constexpr int kMarginY = 30;

} // namespace

PreviewGroup::PreviewGroup(const QString& title, QPoint offset, Fit fit, QWidget* parent)
    : QGroupBox(title, parent), m_offset(offset), m_fit(fit)
{
}

void PreviewGroup::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QSize PreviewGroup::ShrinkByFifths(QSize picture, QSize group)
{
    int w = picture.width();
    int h = picture.height();
    // A 400 x 300 picture in a 200 x 200 group must come within 180 x 170: it goes to 320 x 240,
    // 256 x 192, 204 x 153 and stops at 163 x 122. Reaching zero also ends the loop, even when the
    // group is smaller than the margins.
    while ((w > group.width() - kMarginX || h > group.height() - kMarginY) && w > 0 && h > 0) {
        w = int(w * 0.8);
        h = int(h * 0.8);
    }
    return QSize(w, h);
}

QRect PreviewGroup::PictureRect() const
{
    if (m_picture.isNull())
        return QRect();
    QSize size;
    if (m_fit == Fit::FifthSteps) {
        size = ShrinkByFifths(m_picture.size(), this->size());
    } else {
        size = QSize(m_picture.width() / 2, m_picture.height() / 2);
        // A template for a very large sheet: keep its preview inside the group.
        const QSize room(width() - 2 * m_offset.x(), height() - m_offset.y() - m_offset.x());
        if (room.width() > 0 && room.height() > 0 &&
            (size.width() > room.width() || size.height() > room.height()))
            size = size.scaled(room, Qt::KeepAspectRatio);
    }
    return QRect(m_offset, size);
}

void PreviewGroup::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    const QRect r = PictureRect();
    if (r.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, m_picture);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel past the given width and height, so the frame lies just outside
    // the picture.
    p.drawRect(r.adjusted(-1, -1, 0, 0));
}
