/*
 * Supplies an outline like the other closed shapes, and also overrides DrawStrokes for the face,
 * which is stroked but never filled.
 */
#pragma once

#include "elements/CElement.h"

// A smiling face.
class CShapeSmile : public CElement
{
public:
    CShapeSmile();
    CShapeSmile(QPoint a, QPoint b);
    const char* ClassName() const override { return "CShapeSmile"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CShapeSmile>(); }

protected:
    QPainterPath OutlinePath(const QRectF& r) const override;
    void DrawStrokes(QPainter& painter, const QRectF& r, const QPen& pen) const override;
};
