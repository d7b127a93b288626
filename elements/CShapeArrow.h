/*
 * Supplies the outline and its own starting colours; shadow, fill and stroke are left to the base
 * class's drawing hooks.
 */
#pragma once

#include "elements/CElement.h"

// A block arrow pointing right.
class CShapeArrow : public CElement
{
public:
    CShapeArrow();
    CShapeArrow(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeArrow"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeArrow>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
