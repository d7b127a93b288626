#pragma once

#include "elements/CElement.h"

class ViewMessageTarget;

// The part of the properties panel a design view talks to. The panel works
// for one view at a time, the active card window's: what another view asks
// of it is ignored.
class PropertiesSink
{
public:
    virtual ~PropertiesSink() = default;

    // Shows the pages of `element`'s kind filled from it, or the empty page
    // for nullptr. With `forceOpen` a hidden panel is shown.
    virtual void ShowElement(const ViewMessageTarget& from, const ElementPtr& element, bool forceOpen) = 0;
    // The card changed: fills the pages shown for `element`, the one selected
    // element, from it again (after a command changed it), showing its pages
    // first when they are not the ones shown. With nullptr (nothing or
    // several selected) the empty page, when another one is shown.
    virtual void ReloadElement(const ViewMessageTarget& from, const ElementPtr& element) = 0;

    // Write the pages into the element: a text, a straight line, or any other
    // kind (for a picture, `sliderReleased` re-applies its opacity to its
    // pixels).
    virtual void ApplyTextProperties(CElement& element) = 0;
    virtual void ApplyLineProperties(CElement& element) = 0;
    virtual void ApplyShapeProperties(CElement& element, bool sliderReleased) = 0;
};
