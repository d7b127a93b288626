#pragma once

#include <QIcon>

// The toolbar and menu icon of a shape-drawing tool, drawn by the element
// class the tool makes, in its own default colours: what the button shows is
// what the tool draws. A null icon for commands that draw no shape.
namespace ShapeToolIcon {

QIcon ForCommand(int commandId);

} // namespace ShapeToolIcon
