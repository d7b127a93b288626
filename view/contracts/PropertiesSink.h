#pragma once

#include "elements/CElement.h"

#include <QtGlobal>

// The part of the properties panel the design view talks to.
class PropertiesSink
{
public:
    virtual ~PropertiesSink() = default;

    // Shows the pages of `element`'s kind filled from it, or the empty page
    // for nullptr. With `forceOpen` a hidden panel is shown.
    virtual void ShowElement(const ElementPtr& element, bool forceOpen) = 0;
    // The card changed: fills the pages shown for `element`, the one selected
    // element, from it again (after a command changed it), showing its pages
    // first when they are not the ones shown. With nullptr (nothing or
    // several selected) the empty page, when another one is shown.
    virtual void ReloadElement(const ElementPtr& element) = 0;

    // Write the pages into the element: a text, a straight line, or any other
    // kind (wParam is the apply message's, passed on for pictures only).
    virtual void ApplyTextProperties(CElement& element) = 0;
    virtual void ApplyLineProperties(CElement& element) = 0;
    virtual void ApplyShapeProperties(CElement& element, quintptr wParam) = 0;
};
