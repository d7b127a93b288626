/*
 * Plugs a star into CElement by overriding its outline; the rectangle's width sets the size, its
 * height just the centre.
 */
#pragma once

#include "elements/CElement.h"

// A five-pointed star.
class CShapeStar : public CElement
{
public:
    CShapeStar();
    CShapeStar(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeStar"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeStar>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
