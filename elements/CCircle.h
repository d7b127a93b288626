/*
 * Supplies the kind, class name, clone and outline of an ellipse element and inherits the rest
 * from CElement.
 */
#pragma once

#include "elements/CElement.h"

// A circle or ellipse filling its rectangle.
class CCircle : public CElement
{
public:
    CCircle();
    CCircle(QPoint a, QPoint b);
    const char* ClassName() const override { return "CCircle"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CCircle>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
