/*
 * Adds only a kind, a class name and an outline to the base class, which does all the drawing.
 */
#pragma once

#include "elements/CElement.h"

// A rectangle.
class CRectangle : public CElement
{
public:
    CRectangle();
    CRectangle(QPoint a, QPoint b);
    const char* ClassName() const override { return "CRectangle"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CRectangle>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
