/*
 * Overrides DrawStrokes besides the outline, because the rays are open lines and no part of the
 * closed path that OutlinePath returns.
 */
#pragma once

#include "elements/CElement.h"

// A sun with eight rays.
class CShapeSun : public CElement
{
public:
    CShapeSun();
    CShapeSun(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeSun"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeSun>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
    void DrawStrokes(QPainter& painter, const QRectF& r, const QPen& pen) const override;
};
