#include "elements/PointListElement.h"

#include "elements/ElementLimits.h"
#include "platform/Archive.h"

#include <cmath>

namespace {
QPointF single(QPointF p)
{
    return QPointF(float(p.x()), float(p.y()));
}

// A point lies where a card coordinate can. Anything else (not a number, an
// infinity, a point miles off the page) can only come from a damaged file,
// and the bounds of such points would not fit the element's rectangle.
bool isCardCoordinate(float v)
{
    constexpr float kLimit = float(ElementLimits::kFarthestCoordinate);
    return std::isfinite(v) && std::abs(v) <= kLimit;
}
} // namespace

void PointListElement::Serialize(Archive& ar)
{
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(qint32(m_points.size()));
        for (const QPointF& p : m_points) {
            ar.WriteFloat(float(p.x()));
            ar.WriteFloat(float(p.y()));
        }
        return;
    }
    const qint32 n = ar.ReadInt();
    if (n < 0)
        throw ArchiveError("negative point count");
    ar.Require(qint64(n) * 8);
    QList<QPointF> points;
    points.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const float x = ar.ReadFloat();
        const float y = ar.ReadFloat();
        if (!isCardCoordinate(x) || !isCardCoordinate(y))
            throw ArchiveError("a point off any card");
        points.append(QPointF(x, y));
    }
    m_points = std::move(points);
}

void PointListElement::MoveTo(const CardRect& rect)
{
    // In floating point: the difference of two far-apart edges may not fit an int.
    const qreal dx = qreal(rect.left) - qreal(m_rect.left);
    const qreal dy = qreal(rect.top) - qreal(m_rect.top);
    for (QPointF& p : m_points)
        p = single(p + QPointF(dx, dy));
    m_rect = rect;
}

void PointListElement::ResizeTo(const CardRect& rect)
{
    // An axis of no extent has no ratio: its points keep their offsets.
    const float sx = m_rect.Width() != 0 ? float(rect.Width()) / float(m_rect.Width()) : 1.0f;
    const float sy = m_rect.Height() != 0 ? float(rect.Height()) / float(m_rect.Height()) : 1.0f;
    for (QPointF& p : m_points) {
        p = single(QPointF(rect.left + (p.x() - m_rect.left) * sx, rect.top + (p.y() - m_rect.top) * sy));
    }
    m_rect = rect;
}

void PointListElement::AddPoint(QPointF point)
{
    const QPointF p = single(point);
    if (!m_points.isEmpty() && m_points.last() == p)
        return;
    m_points.append(p);
}

void PointListElement::PrepareForDrawing()
{
    CElement::PrepareForDrawing();
    Settle(m_rect, PointBounds());
}

CardRect PointListElement::PointBounds() const
{
    if (m_points.isEmpty())
        return m_rect;
    qreal minX = m_points[0].x(), maxX = minX, minY = m_points[0].y(), maxY = minY;
    for (const QPointF& p : m_points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return CardRect(int(std::trunc(minX)), int(std::trunc(minY)), int(std::trunc(maxX)),
                    int(std::trunc(maxY)));
}

QPolygonF PointListElement::PlacedPoints(QPoint offset) const
{
    QPolygonF placed;
    placed.reserve(m_points.size());
    for (const QPointF& p : m_points)
        placed.append(p + offset);
    return placed;
}
