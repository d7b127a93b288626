#pragma once

#include "elements/PointListElement.h"

// A line drawn freehand: the mouse's points stroked as an open polyline.
class CFreehandLine : public PointListElement
{
public:
    CFreehandLine();
    CFreehandLine(QPoint a, QPoint b);
    const char* ClassName() const override { return "CFreehandLine"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CFreehandLine>(); }

protected:
    // Drawn whatever the line width: width 0 is the thinnest line.
    void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
};
