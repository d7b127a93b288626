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
    void DrawPlaced(QPainter& painter, const Placement& placement) override;
};
