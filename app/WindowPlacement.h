#pragma once

#include <QRect>
#include <QSize>
#include <optional>

// Where the main window opens and what it leaves behind when it closes. The
// arithmetic is integer arithmetic on whole pixels, rectangles as
// (x, y, width, height) of the window including its frame.
namespace WindowPlacement {

// 14/15 of the screen, centred.
QRect Default(QSize screen);

// A saved placement fitted to the desktop: a side not smaller than the
// desktop's becomes 10 pixels shorter than it, 5 pixels from its edge; a
// window that would stick out past the right or bottom edge is centred on
// that axis.
QRect Clamp(const QRect& saved, QSize desktop);

// What closing the window saves: at least 770 x 530, and an edge pushed
// further than 10 pixels off the top or left comes back to 10.
QRect ToSave(const QRect& window);

// The placement to open with. Reads the four saved values; when the options
// are missing altogether it writes the default placement and opens with it;
// when some value is missing it opens with the default.
QRect Initial(QSize screen, QSize desktop);

// The four saved values, when all are there.
std::optional<QRect> ReadSaved();
void Write(const QRect& placement);
// Whether the window was left maximised; its placement is then the one it
// had before.
bool WasMaximized();
void WriteMaximized(bool maximized);

} // namespace WindowPlacement
