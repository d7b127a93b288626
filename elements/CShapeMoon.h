/*
 * Supplies the outline and its own starting colours and fill style, from which the base class
 * draws shadow and body.
 */
#pragma once

#include "elements/CElement.h"

// A crescent moon opening to the right.
class CShapeMoon : public CElement
{
public:
    CShapeMoon();
    CShapeMoon(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeMoon"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeMoon>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
