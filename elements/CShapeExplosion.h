/*
 * Supplies the outline and starting colours of its own; the base class turns the outline into
 * shadow, fill and stroke.
 */
#pragma once

#include "elements/CElement.h"

// A jagged explosion of 24 points.
class CShapeExplosion : public CElement
{
public:
    CShapeExplosion();
    CShapeExplosion(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeExplosion"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeExplosion>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
};
