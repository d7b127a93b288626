#pragma once

#include "elements/CElement.h"

// A triangle with its apex at the middle of the top edge.
class CTriangle : public CElement
{
public:
    CTriangle();
    CTriangle(QPoint a, QPoint b);
    const char* ClassName() const override { return "CTriangle"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CTriangle>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
