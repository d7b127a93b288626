/*
 * Supplies the outline and its own starting colours and fill style; the base class does the
 * drawing from them.
 */
#pragma once

#include "elements/CElement.h"

// A heart.
class CShapeHeart : public CElement
{
public:
    CShapeHeart();
    CShapeHeart(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeHeart"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeHeart>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
