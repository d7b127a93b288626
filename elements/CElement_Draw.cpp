// The drawing steps every element shares.
#include "elements/CElement.h"

#include "elements/FillStyle.h"
#include "elements/StrokeDrawing.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

namespace {

// The dash patterns of the five dash styles, in multiples of the pen width:
// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
QList<qreal> dashPatternFor(int dashStyle)
{
    switch (dashStyle) {
    case 1:
        return {3, 1};
    case 2:
        return {1, 1};
    case 3:
        return {3, 1, 1, 1};
    case 4:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

// Lines end flat and join mitred up to ten widths out; sharper turns (the
// heart's and the moon's cusps) are bevelled instead of growing a spike.
constexpr qreal kMiterLimit = 10.0;

} // namespace

void CElement::DrawPlaced(QPainter& painter, const Placement& placement) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF placed = PlacedRect(placement);
    RotateAboutCentre(painter, placed);
    DrawShadow(painter, placed, placement);
    DrawBody(painter, placed, placement);
    painter.restore();
}

void CElement::PrepareForDrawing()
{
    ApplyOpacity();
}

void CElement::DrawShadow(QPainter& painter, const QRectF& placed, const Placement&) const
{
    if (m_shadowOn == 0 || m_fillStyle == 0 || m_unfilled != 0)
        return;
    const QPainterPath outline = OutlinePath(placed);
    if (!outline.isEmpty())
        painter.fillPath(outline.translated(m_shadowOffsetX, m_shadowOffsetY), QColor::fromRgba(ShadowArgb()));
}

void CElement::DrawBody(QPainter& painter, const QRectF& placed, const Placement&) const
{
    const QPainterPath outline = OutlinePath(placed);
    const bool filled = m_fillStyle != 0 && m_unfilled == 0;
    if (filled && !outline.isEmpty())
        FillShape(painter, outline, placed);
    const QPen pen = OutlinePen();
    if (m_lineWidth > 0 && !outline.isEmpty())
        StrokeDrawing::StrokePath(painter, outline, pen);
    DrawStrokes(painter, placed, pen);
}

QPainterPath CElement::OutlinePath(const QRectF&) const
{
    return QPainterPath();
}

void CElement::DrawStrokes(QPainter&, const QRectF&, const QPen&) const {}

QRgb CElement::LineArgb() const
{
    return Colors::withAlpha(m_lineColor, m_opacity);
}

QRgb CElement::FillArgb() const
{
    return Colors::withAlpha(m_fillColor, m_opacity);
}

QRgb CElement::Fill2Argb() const
{
    return Colors::withAlpha(m_fillColor2, m_opacity);
}

void CElement::ApplyOpacity()
{
    Settle(m_lineColor, LineArgb());
    Settle(m_fillColor, FillArgb());
    Settle(m_fillColor2, Fill2Argb());
}

QRectF CElement::PlacedRect(const Placement& placement) const
{
    const QPoint offset = placement.Offset();
    const CardRect r = DrawnRect();
    return QRectF(float(offset.x() + r.left), float(offset.y() + r.top), float(r.Width()), float(r.Height()));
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

QPen CElement::MakePen(QRgb color, qreal width, int dashStyle)
{
    // Width 0 (or less) is the thinnest line the device draws (a cosmetic pen).
    QPen pen(QColor::fromRgba(color), width > 0 ? width : 0.0, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setCosmetic(width <= 0);
    pen.setMiterLimit(kMiterLimit);
    const QList<qreal> dashes = dashPatternFor(dashStyle);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QPen CElement::OutlinePen() const
{
    return MakePen(LineArgb(), m_lineWidth, m_lineStyle);
}

QPen CElement::ShadowPen() const
{
    return MakePen(ShadowArgb(), m_lineWidth, m_lineStyle);
}

QRgb CElement::ShadowArgb() const
{
    return Colors::withAlpha(Colors::fromColorRef(m_shadowColor), quint8(qBound(0, m_shadowOpacity, 255)));
}

void CElement::FillShape(QPainter& painter, const QPainterPath& shape, const QRectF& placed) const
{
    FillStyle::Fill(painter, shape, placed, m_fillStyle, FillArgb(), Fill2Argb());
}
