#pragma once

#include <QImage>

class QScreen;

// The pixels on the screen, for the screen capture.
namespace ScreenPixels {

// A picture of everything `screen` shows, in its device pixels; a null
// picture when the platform gives none. Some desktops hand programs no
// screen picture at all (a Wayland session without its screen-capture
// portal) or an all-black one; both count as none.
QImage Grab(QScreen* screen);

// True when `picture` shows something: not null and not black all over.
bool IsUsable(const QImage& picture);

} // namespace ScreenPixels
