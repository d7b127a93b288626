#pragma once

#include "elements/CElement.h"

#include <QByteArray>

// Makes elements by class name (reading a card or the clipboard) and by
// drawing tool (drawing on the page).
namespace ElementFactory {

// A new element of the named class in its default state; nullptr for a name
// that is no element class.
ElementPtr CreateByClassName(const QByteArray& className);

// The kind code of an element class; Kind::Unknown for other names.
quint16 KindOfClass(const QByteArray& className);

// The element a drawing tool makes from the two corners of a drag, through
// its creating constructor; nullptr for tools that do not draw this way
// (the pointer, freehand line, closed curve and picture).
ElementPtr CreateForTool(quint16 tool, QPoint a, QPoint b);

} // namespace ElementFactory
