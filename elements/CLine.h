#pragma once

#include "elements/CElement.h"

// A straight line along one edge or diagonal of its rectangle.
class CLine : public CElement
{
public:
    // Which segment of the rectangle is drawn.
    enum Direction : qint32
    {
        TopEdge = 0,      // left to right along the top
        LeftEdge = 1,     // top to bottom along the left
        DiagonalUp = 2,   // bottom-left to top-right
        DiagonalDown = 3, // top-left to bottom-right (also any other value)
    };

    CLine();
    // From the two ends of the drag: a drag that climbs from left to right
    // (or falls from right to left) runs up the diagonal, any other down it.
    CLine(QPoint a, QPoint b);
    const char* ClassName() const override { return "CLine"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CLine>(); }
    void Serialize(Archive& ar) override;

    // The segment drawn for a placed rectangle.
    QLineF Segment(const QRectF& placed) const;

    qint32 m_direction = DiagonalDown;

protected:
    // A line is a stroke, never filled; its shadow is the same stroke moved.
    void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
};
