#pragma once

#include "elements/CElement.h"

// A diamond touching the middle of each side of its rectangle.
class CRhombus : public CElement
{
public:
    CRhombus();
    CRhombus(QPoint a, QPoint b);
    const char* ClassName() const override { return "CRhombus"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CRhombus>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
