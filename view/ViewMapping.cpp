#include "view/ViewMapping.h"

#include <cmath>
#include <cstdlib>

ViewMapping::ViewMapping(int sectionWidth, int sectionHeight, float zoom, QPoint scroll)
    : m_width(sectionWidth), m_height(sectionHeight), m_zoom(zoom), m_scroll(scroll)
{
}

int ViewMapping::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const qint64 p = qint64(a) * qint64(b);
    const qint64 half = std::llabs(qint64(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const qint64 q = (std::llabs(p) + half) / std::llabs(qint64(c));
    return int(negative ? -q : q);
}

QSize ViewMapping::ViewportExtent() const
{
    return QSize(int(std::trunc(double(m_width) * double(m_zoom))),
                 int(std::trunc(double(m_height) * double(m_zoom))));
}

QPoint ViewMapping::CardToScreen(QPoint card) const
{
    const QSize v = ViewportExtent();
    const QSize w = WindowExtent();
    return QPoint(MulDiv(card.x(), v.width(), w.width()) - m_scroll.x(),
                  MulDiv(card.y(), v.height(), w.height()) - m_scroll.y());
}

QPoint ViewMapping::ScreenToCard(QPoint pixel) const
{
    const QSize v = ViewportExtent();
    const QSize w = WindowExtent();
    return QPoint(MulDiv(pixel.x() + m_scroll.x(), w.width(), v.width()),
                  MulDiv(pixel.y() + m_scroll.y(), w.height(), v.height()));
}

PixelRect ViewMapping::CardToScreen(const CardRect& card) const
{
    const QPoint a = CardToScreen(QPoint(card.left, card.top));
    const QPoint b = CardToScreen(QPoint(card.right, card.bottom));
    return PixelRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

CardRect ViewMapping::ScreenToCard(const PixelRect& pixels) const
{
    const QPoint a = ScreenToCard(QPoint(pixels.left, pixels.top));
    const QPoint b = ScreenToCard(QPoint(pixels.right, pixels.bottom));
    return CardRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

int ViewMapping::CardToPixelsX(int units) const
{
    return MulDiv(units, ViewportExtent().width(), WindowExtent().width());
}

int ViewMapping::CardToPixelsY(int units) const
{
    return MulDiv(units, ViewportExtent().height(), WindowExtent().height());
}

QTransform ViewMapping::CardTransform() const
{
    const QSize v = ViewportExtent();
    const QSize w = WindowExtent();
    return QTransform(double(v.width()) / w.width(), 0, 0, double(v.height()) / w.height(), -m_scroll.x(),
                      -m_scroll.y());
}

QPoint ViewMapping::DecorationToScreen(QPoint logical) const
{
    const QSize w = WindowExtent();
    return QPoint(MulDiv(logical.x(), m_width, w.width()) - m_scroll.x(),
                  MulDiv(logical.y(), m_height, w.height()) - m_scroll.y());
}

QTransform ViewMapping::DecorationTransform() const
{
    const QSize w = WindowExtent();
    return QTransform(double(m_width) / w.width(), 0, 0, double(m_height) / w.height(), -m_scroll.x(),
                      -m_scroll.y());
}
