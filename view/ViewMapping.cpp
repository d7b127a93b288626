/*
 * Converts points, rectangles and lengths between card units and screen pixels, and finds the zoom
 * that fits a page into a window. The conversions share Scale, with the scroll taken off after
 * scaling and added back before dividing. Results are rounded to whole numbers, so a round trip
 * can differ slightly from its start.
 */
#include "view/ViewMapping.h"

#include "view/ViewZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ViewMapping::ViewMapping(int sectionWidth, int sectionHeight, float zoom, QPoint scroll, int screenDpi)
    : m_width(sectionWidth), m_height(sectionHeight), m_zoom(zoom), m_scroll(scroll),
      m_dpi(screenDpi > 0 ? screenDpi : kDefaultDpi)
{
}

int ViewMapping::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The 64-bit product cannot overflow. Half the divisor is added to the magnitude: 5 x 1 / 2
    // gives (5 + 1) / 2 = 3, and -5 gives -3.
    const qint64 p = qint64(a) * qint64(b);
    const qint64 half = std::llabs(qint64(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const qint64 q = (std::llabs(p) + half) / std::llabs(qint64(c));
    return int(negative ? -q : q);
}

namespace {

// Rounds half away from zero, as MulDiv does, so that a point and its
// mirror image land symmetrically.
int roundedPixel(double v)
{
    return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

} // namespace

QPoint ViewMapping::CardToScreen(QPoint card) const
{
    const double s = Scale();
    // At scale 0.72 and scroll 10, card position 100 lands on pixel 72 - 10 = 62. Rounding before
    // the scroll is subtracted keeps distances the same while scrolling.
    return QPoint(roundedPixel(card.x() * s) - m_scroll.x(), roundedPixel(card.y() * s) - m_scroll.y());
}

QPoint ViewMapping::ScreenToCard(QPoint pixel) const
{
    const double s = Scale();
    return QPoint(roundedPixel((pixel.x() + m_scroll.x()) / s), roundedPixel((pixel.y() + m_scroll.y()) / s));
}

PixelRect ViewMapping::CardToScreen(const CardRect& card) const
{
    // Corners are converted, not sizes, so rectangles sharing an edge on the card share it on the
    // screen.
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

int ViewMapping::CardToPixels(int units) const
{
    return roundedPixel(units * Scale());
}

int ViewMapping::PixelsToCard(int pixels) const
{
    return roundedPixel(pixels / Scale());
}

QTransform ViewMapping::CardTransform() const
{
    const double s = Scale();
    // Fractions are kept here, so drawing can lie up to half a pixel from CardToScreen.
    return QTransform(s, 0, 0, s, -m_scroll.x(), -m_scroll.y());
}

namespace {

float fitted(double byWidth, double byHeight)
{
    const double zoom = std::min(byWidth, byHeight);
    return std::clamp(float(zoom), ViewZoom::kSmallest, ViewZoom::kLargest);
}

} // namespace

float ViewMapping::FitPage(QSize section, QSize client, int screenDpi)
{
    // At zoom 1 the scaled page size is its size in pixels, so window size over it is the zoom:
    // 960 over 480 gives 2.
    const ViewMapping at100(section.width(), section.height(), 1.0f, QPoint(), screenDpi);
    const QSize page = at100.PageExtent();
    return fitted(client.width() / (page.width() * at100.Scale()), client.height() / (page.height() * at100.Scale()));
}

float ViewMapping::FitWidth(QSize section, QSize client, int screenDpi)
{
    const ViewMapping at100(section.width(), section.height(), 1.0f, QPoint(), screenDpi);
    const double byWidth = client.width() / (at100.PageExtent().width() * at100.Scale());
    // Passing the one ratio twice leaves the height out and keeps the limits.
    return fitted(byWidth, byWidth);
}
