#pragma once

#include "elements/CElement.h"

#include <QList>
#include <QPolygonF>

// What the freehand line and the closed curve share: the points the mouse
// passed while drawing, in card units (single precision), and a rectangle
// that is the points' bounding box.
class PointListElement : public CElement
{
public:
    void Serialize(Archive& ar) override;
    void MoveTo(const CardRect& rect) override;
    void ResizeTo(const CardRect& rect) override;
    // Appends the point unless it repeats the last one.
    void AddPoint(QPointF point) override;

    const QList<QPointF>& Points() const { return m_points; }
    void SetPoints(const QList<QPointF>& points) { m_points = points; }
    // The bounding box of the points, each edge truncated toward zero.
    CardRect PointBounds() const;
    // The rectangle follows the points' bounds.
    void PrepareForDrawing() override;

protected:
    PointListElement() = default;
    // The points moved by `offset`, for drawing placed. The stored points
    // stay as they are, so printing and exporting never shift them.
    QPolygonF PlacedPoints(QPoint offset) const;

    PointListElement(quint16 kind, QPoint a, QPoint b) : CElement(kind, a, b) {}

    // The turn and the brush follow the points' bounds.
    CardRect DrawnRect() const override { return PointBounds(); }

    QList<QPointF> m_points;
};
