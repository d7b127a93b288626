#pragma once

#include "elements/PointListElement.h"

// A closed curve drawn freehand: the polygon of the mouse's points is filled;
// the outline follows the points and leaves the closing edge open.
class CClosedCurve : public PointListElement
{
public:
    CClosedCurve();
    CClosedCurve(QPoint a, QPoint b);
    const char* ClassName() const override { return "CClosedCurve"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CClosedCurve>(); }

protected:
    // The brush follows the points' bounds; the outline follows the points
    // and leaves the closing edge open.
    void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;

private:
    QPainterPath Polygon(const QPolygonF& points) const;
};
