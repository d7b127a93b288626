/*
 * Covers what an element does without a painter: starting values, file record, hit testing and
 * bounds. Serialize handles both directions, so its two branches must keep the same fields in the
 * same order. HitTest and DrawnBounds both rest on RotatedBounds, but the first starts from the
 * stored rectangle and the second from DrawnRect, which a kind may override.
 */
#include "elements/CElement.h"

#include "elements/ElementLimits.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Values a hair away from a whole number (rounding noise of the turn) count
// as that number before they are truncated.
int truncSnapped(double v)
{
    // Plain truncation would turn 69.9999999 into 69; here it becomes 70, while 69.7 still becomes
    // 69 and -2.5 becomes -2.
    const double nearest = std::round(v);
    if (std::abs(v - nearest) < 1e-6)
        return static_cast<int>(nearest);
    return static_cast<int>(std::trunc(v));
}

constexpr int kHitMargin = 3;

} // namespace

CElement::CElement() = default;
CElement::~CElement() = default;

CElement::CElement(quint16 kind, QPoint a, QPoint b) : m_kind(kind), m_rect(CardRect::FromCorners(a, b))
{
    // Some of these differ from the member initialisers: an element made from a drag gets line
    // width 1, while a default constructed one starts with 0.
    m_lineWidth = 1;
    m_lineStyle = 0;
    m_fillStyle = 1;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFFFF0000;
    m_unfilled = 0;
    m_verticalText = 0;
    m_text.clear();
    m_textAlignH = 1;
    m_textAlignV = 1;
}

void CElement::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteColor(m_lineColor);
        ar.WriteColor(m_fillColor);
        ar.WriteColor(m_fillColor2);
        ar.WriteInt(m_lineStyle);
        ar.WriteInt(m_rect.left);
        ar.WriteInt(m_rect.top);
        ar.WriteInt(m_rect.right);
        ar.WriteInt(m_rect.bottom);
        ar.WriteInt(m_reserved);
        ar.WriteInt(m_lineWidth);
        ar.WriteInt(m_rotation);
        ar.WriteInt(m_fillStyle);
        ar.WriteInt(m_unfilled);
        ar.WriteByte(m_opacity);
        ar.WriteInt(m_shadowOn);
        ar.WriteUInt(m_shadowColor);
        ar.WriteInt(m_shadowOpacity);
        ar.WriteInt(m_shadowOffsetX);
        ar.WriteInt(m_shadowOffsetY);
        ar.WriteInt(m_section);
        return;
    }

    m_lineColor = ar.ReadColor();
    m_fillColor = ar.ReadColor();
    m_fillColor2 = ar.ReadColor();
    m_lineStyle = ar.ReadInt();
    // Read into a local so that a rejected rectangle never reaches m_rect; the colours and line
    // style have already been replaced by then.
    CardRect r;
    r.left = ar.ReadInt();
    r.top = ar.ReadInt();
    r.right = ar.ReadInt();
    r.bottom = ar.ReadInt();
    using namespace ElementLimits;
    if (!IsCardCoordinate(r.left) || !IsCardCoordinate(r.top) || !IsCardCoordinate(r.right) ||
        !IsCardCoordinate(r.bottom))
        throw ArchiveError("a rectangle off any card");
    m_rect = r.Normalized();
    m_reserved = ar.ReadInt();
    m_lineWidth = BoundedLineWidth(ar.ReadInt());
    m_rotation = BoundedRotation(ar.ReadInt());
    m_fillStyle = ar.ReadInt();
    m_unfilled = ar.ReadInt();
    // An older record has one integer where a current one has six fields. It must still be
    // consumed, or m_section would be read from the wrong place; opacity and shadow keep the
    // values they had.
    if (ar.version >= CardVersion::kCurrent) {
        m_opacity = ar.ReadByte();
        m_shadowOn = ar.ReadInt();
        m_shadowColor = ar.ReadUInt();
        m_shadowOpacity = ar.ReadInt();
        m_shadowOffsetX = ElementLimits::BoundedOffset(ar.ReadInt());
        m_shadowOffsetY = ElementLimits::BoundedOffset(ar.ReadInt());
    } else {
        ar.ReadInt(); // a field older versions kept and nothing uses
    }
    m_section = ar.ReadInt();
}

std::shared_ptr<CElement> CElement::Clone() const
{
    // A real copy even of the bare base, so an undo snapshot of a card that
    // holds one keeps its record.
    return CloneAs<CElement>();
}

bool CElement::HitTest(QPoint point) const
{
    // Tests the upright box around the turned rectangle, not the outline, so a point in an empty
    // corner of that box also hits.
    return RotatedBounds(m_rect, m_rotation).Inflated(kHitMargin, kHitMargin).Contains(point);
}

void CElement::MoveTo(const CardRect& rect)
{
    m_rect = rect;
}

void CElement::ResizeTo(const CardRect& rect)
{
    m_rect = rect;
}

void CElement::AddPoint(QPointF) {}

CardRect CElement::DrawnBounds() const
{
    // A mitred corner reaches at most five widths out (the miter limit is
    // ten half widths); a picture's border is a unit wider. Shadows move
    // with the turn, so either offset may point anywhere.
    const int width = std::clamp(m_lineWidth, 0, 1 << 20);
    // Widening to 64 bits before abs keeps the most negative offset from overflowing, and the caps
    // keep the margin well inside an int.
    const int shadow = m_shadowOn != 0 ? std::min(std::abs(qint64(m_shadowOffsetX)) + std::abs(qint64(m_shadowOffsetY)),
                                                  qint64(1 << 20))
                                       : 0;
    // Width 2 with shadow offsets 4 and 4 gives 12 + 4 + 8 = 24 units on each side.
    const int margin = 6 * width + 4 + int(shadow);
    return RotatedBounds(DrawnRect(), m_rotation).Inflated(margin, margin);
}

CardRect CElement::RotatedBounds(const CardRect& rect, int degrees)
{
    if (degrees % 360 == 0)
        return rect;
    const QPoint c = rect.Center();
    const double theta = degrees * (std::numbers::pi / 180.0);
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const QPoint corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        // A rectangle 0, 0, 100, 40 turned by 90 degrees about 50, 20 sends its first corner to
        // 70, -30 and its third to 30, 70, so the bounds are 30, -30, 70, 70.
        const double dx = corners[i].x() - c.x();
        const double dy = corners[i].y() - c.y();
        const double x = c.x() + dx * cs - dy * sn;
        const double y = c.y() + dx * sn + dy * cs;
        // The first corner seeds all four limits; the starting zeros must not count as a point.
        if (i == 0 || x < minX)
            minX = x;
        if (i == 0 || x > maxX)
            maxX = x;
        if (i == 0 || y < minY)
            minY = y;
        if (i == 0 || y > maxY)
            maxY = y;
    }
    return CardRect(truncSnapped(minX), truncSnapped(minY), truncSnapped(maxX), truncSnapped(maxY));
}
