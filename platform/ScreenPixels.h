#pragma once

#include <QImage>

class QPixmap;
class QScreen;

// The pixels on the screen, for the screen capture.
namespace ScreenPixels {

// A picture of everything `screen` shows, in its device pixels; a null
// picture when the platform gives none (a Wayland session without its
// screen-capture portal answers a grab with no picture at all). Whatever
// the platform does give is the screen as it is: a desktop that is black
// all over is captured black.
QImage Grab(QScreen* screen);

// The picture for the platform's answer to a grab: none for none.
QImage FromGrab(const QPixmap& grabbed);

} // namespace ScreenPixels
