#pragma once

#include "elements/CElement.h"

#include <QImage>

// The background picture of a section: stretched over the whole page, under
// every other element (it sits at the head of the card's element list).
class CBkgImage : public CElement
{
public:
    CBkgImage();
    // Rectangle (0, 0, width, height); the caller moves it onto the page.
    CBkgImage(const QImage& picture, int width, int height);
    const char* ClassName() const override { return "CBkgImage"; }
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CBkgImage>(); }
    void Serialize(Archive& ar) override;
    // A background picture keeps its colours as they are.
    void PrepareForDrawing() override {}

    QImage m_picture;

protected:
    // Only the picture, stretched and turned: no opacity, shadow or border.
    void DrawShadow(QPainter&, const QRectF&, const Placement&) const override {}
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
};
