#pragma once

#include "elements/CElement.h"

#include <QImage>
#include <QPainter>
#include <QRgb>
#include <cmath>

// Draws elements onto a transparent ARGB32 image through a known transform
// (card units times `scale`, then moved by `origin` pixels) and reads the
// pixels back at card coordinates.
class Canvas
{
public:
    Canvas(QSize pixels, qreal scale, QPointF origin = {}) : m_scale(scale), m_origin(origin)
    {
        m_image = QImage(pixels, QImage::Format_ARGB32);
        m_image.fill(0);
    }

    // Paints the whole picture in one colour first (transparent otherwise).
    Canvas& Fill(QRgb color)
    {
        m_image.fill(color);
        return *this;
    }

    // Draws as the view and the exports do: the element brought up to date
    // first.
    Canvas& Draw(CElement& element, const Placement& placement = Placement())
    {
        element.PrepareForDrawing();
        QPainter painter(&m_image);
        painter.translate(m_origin);
        painter.scale(m_scale, m_scale);
        element.DrawPlaced(painter, placement);
        return *this;
    }

    // The pixel under the card point (x, y).
    QRgb At(qreal x, qreal y) const
    {
        const QPoint p = Pixel(x, y);
        if (!m_image.rect().contains(p))
            return 0;
        return m_image.pixel(p);
    }
    int AlphaAt(qreal x, qreal y) const { return qAlpha(At(x, y)); }

    QPoint Pixel(qreal x, qreal y) const
    {
        return QPoint(int(std::floor(x * m_scale + m_origin.x())),
                      int(std::floor(y * m_scale + m_origin.y())));
    }

    // Whether any pixel of the card rectangle has alpha above `threshold`.
    bool AnyInk(const QRectF& card, int threshold = 0) const
    {
        const QPoint a = Pixel(card.left(), card.top());
        const QPoint b = Pixel(card.right(), card.bottom());
        for (int y = std::max(0, a.y()); y <= std::min(m_image.height() - 1, b.y()); ++y)
            for (int x = std::max(0, a.x()); x <= std::min(m_image.width() - 1, b.x()); ++x)
                if (qAlpha(m_image.pixel(x, y)) > threshold)
                    return true;
        return false;
    }

    // The bounds, in card units, of every pixel with alpha above `threshold`.
    QRectF InkBounds(int threshold = 127) const
    {
        int minX = m_image.width(), minY = m_image.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < m_image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int x = 0; x < m_image.width(); ++x) {
                if (qAlpha(row[x]) > threshold) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0)
            return QRectF();
        return QRectF((minX - m_origin.x()) / m_scale, (minY - m_origin.y()) / m_scale,
                      (maxX + 1 - minX) / m_scale, (maxY + 1 - minY) / m_scale);
    }

    // How many pixels have alpha above `threshold`.
    int InkCount(int threshold = 127) const
    {
        int n = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                n += qAlpha(m_image.pixel(x, y)) > threshold ? 1 : 0;
        return n;
    }

    const QImage& Image() const { return m_image; }
    qreal Scale() const { return m_scale; }

private:
    QImage m_image;
    qreal m_scale;
    QPointF m_origin;
};

// Colours compared channel by channel within a tolerance.
inline bool Near(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// The colour a fraction f of the way from a to b.
inline QRgb Mix(QRgb a, QRgb b, double f)
{
    auto m = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return qRgba(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)),
                 m(qAlpha(a), qAlpha(b)));
}
