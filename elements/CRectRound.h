/*
 * Supplies only the outline; the base class shadows, fills and strokes it, with the defaults the
 * closed shapes share.
 */
#pragma once

#include "elements/CElement.h"

// A rectangle with rounded corners.
class CRectRound : public CElement
{
public:
    CRectRound();
    CRectRound(QPoint a, QPoint b);
    const char* ClassName() const override { return "CRectRound"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CRectRound>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
