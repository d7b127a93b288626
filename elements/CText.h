#pragma once

#include "elements/CElement.h"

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
    void DrawPlaced(QPainter& painter, const Placement& placement) override
    {
        DrawText(painter, placement, false);
    }

    // Draws the text; `printing` does not change the drawing.
    void DrawText(QPainter& painter, const Placement& placement, bool printing);
};
