#pragma once

#include <QRgb>
#include <QtGlobal>

// What the properties panel and the picture tools see of a design view: the
// one entry point of its private messages (ViewMessages.h), sent
// synchronously.
class ViewMessageTarget
{
public:
    virtual ~ViewMessageTarget() = default;
    virtual int SendViewMessage(int message, quintptr wParam, const void* lParam) = 0;
    // The background colour (ARGB) of the section the view shows: what the
    // edge effects offer to fill the cut-away parts with.
    virtual QRgb SectionBackground() const = 0;
};
