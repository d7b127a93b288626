#pragma once

#include "elements/CElement.h"

// A speech callout whose pointer leaves the bottom-right corner.
class CCalloutBR : public CElement
{
public:
    CCalloutBR();
    CCalloutBR(QPoint a, QPoint b);
    const char* ClassName() const override { return "CCalloutBR"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CCalloutBR>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
