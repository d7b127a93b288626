#pragma once

#include "elements/CElement.h"

class TextBlock;

// A text box: plain text in one font, colour and alignment inside the
// element's rectangle, optionally vertical, rotated and shadowed. It has no
// fill and no outline.
class CText : public CElement
{
public:
    CText();
    // A new, empty, left- and top-aligned text box from the two drag corners.
    CText(QPoint a, QPoint b);
    const char* ClassName() const override { return "CText"; }
    // A real copy, so that an undo snapshot keeps the text and position as
    // they were.
    std::shared_ptr<CElement> Clone() const override { return CloneAs<CText>(); }
    // The text record, then the base record.
    void Serialize(Archive& ar) override;
    // The text colour takes the opacity too.
    void PrepareForDrawing() override;

    // Draws the text; `printing` does not change the drawing.
    void DrawText(QPainter& painter, const Placement& placement, bool printing) const
    {
        Q_UNUSED(printing); // paper gets the same text as the screen
        DrawPlaced(painter, placement);
    }

protected:
    // Only the shadow value 1 casts a text shadow, whatever the fill.
    void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;

private:
    // The text laid out in `placed`, or nothing for an empty text or a font
    // of no height.
    std::shared_ptr<const TextBlock> Block(const QRectF& placed) const;
};
