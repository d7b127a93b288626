// The drawing steps every element shares.
#include "elements/CElement.h"

#include "elements/FillStyle.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

namespace {

Qt::PenStyle penStyleFor(int dashStyle)
{
    switch (dashStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

void CElement::DrawPlaced(QPainter& painter, const Placement& placement)
{
    ApplyOpacity();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF placed = PlacedRect(placement);
    RotateAboutCentre(painter, placed);

    const QPainterPath outline = OutlinePath(placed);
    const bool filled = m_fillStyle != 0 && m_unfilled == 0;
    if (filled && m_shadowOn != 0 && !outline.isEmpty())
        painter.fillPath(outline.translated(m_shadowOffsetX, m_shadowOffsetY),
                         QColor::fromRgba(ShadowArgb()));
    if (filled && !outline.isEmpty())
        FillShape(painter, outline, placed);
    const QPen pen = OutlinePen();
    if (m_lineWidth > 0 && !outline.isEmpty())
        painter.strokePath(outline, pen);
    DrawStrokes(painter, placed, pen);
    painter.restore();
}

QPainterPath CElement::OutlinePath(const QRectF&) const
{
    return QPainterPath();
}

void CElement::DrawStrokes(QPainter&, const QRectF&, const QPen&) const {}

void CElement::ApplyOpacity()
{
    m_lineColor = Colors::withAlpha(m_lineColor, m_opacity);
    m_fillColor = Colors::withAlpha(m_fillColor, m_opacity);
    m_fillColor2 = Colors::withAlpha(m_fillColor2, m_opacity);
}

QRectF CElement::PlacedRect(const Placement& placement) const
{
    const QPoint offset = placement.Offset();
    return QRectF(float(offset.x() + m_rect.left), float(offset.y() + m_rect.top), float(m_rect.Width()),
                  float(m_rect.Height()));
}

void CElement::RotateAboutCentre(QPainter& painter, const QRectF& placed) const
{
    if (m_rotation == 0)
        return;
    const QPointF c = placed.center();
    // A positive rotation turns the element counter-clockwise on the page.
    painter.translate(c);
    painter.rotate(-m_rotation);
    painter.translate(-c);
}

QPen CElement::OutlinePen() const
{
    // Width 0 is the thinnest line the device draws (a cosmetic pen).
    QPen pen(QColor::fromRgba(m_lineColor), m_lineWidth, penStyleFor(m_lineStyle));
    pen.setCosmetic(m_lineWidth <= 0);
    return pen;
}

QRgb CElement::ShadowArgb() const
{
    return Colors::withAlpha(Colors::fromColorRef(m_shadowColor), quint8(qBound(0, m_shadowOpacity, 255)));
}

void CElement::FillShape(QPainter& painter, const QPainterPath& shape, const QRectF& placed) const
{
    FillStyle::Fill(painter, shape, placed, m_fillStyle, m_fillColor, m_fillColor2);
}
