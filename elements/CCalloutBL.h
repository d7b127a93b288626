#pragma once

#include "elements/CElement.h"

// A speech callout whose pointer leaves the bottom-left corner.
class CCalloutBL : public CElement
{
public:
    CCalloutBL();
    CCalloutBL(QPoint a, QPoint b);
    const char* ClassName() const override { return "CCalloutBL"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CCalloutBL>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
