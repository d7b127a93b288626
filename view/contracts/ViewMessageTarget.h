#pragma once

#include "elements/CElement.h"
#include "view/contracts/ViewMessages.h"

#include <QRgb>

// What the properties panel and the picture tools see of a design view: the
// one entry point of its private messages, sent synchronously, and the two
// things they read of it.
class ViewMessageTarget
{
public:
    virtual ~ViewMessageTarget() = default;
    // Carries out the message; answers 0.
    virtual int SendViewMessage(const ViewMessage::Message& message) = 0;
    // The element the panel's pages are filled from and write into: the
    // selected element when exactly one is, else none.
    virtual ElementPtr SelectedElement() const = 0;
    // The background colour (ARGB) of the section the view shows: what the
    // edge effects offer to fill the cut-away parts with.
    virtual QRgb SectionBackground() const = 0;
};
