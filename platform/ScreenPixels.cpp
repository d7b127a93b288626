#include "platform/ScreenPixels.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace ScreenPixels {

QImage Grab(QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    // Window 0 is the whole desktop of the screen on X11 and Windows.
    return FromGrab(screen->grabWindow(0));
}

QImage FromGrab(const QPixmap& grabbed)
{
    // Only the platform knows whether it could see the screen; the pixels
    // cannot tell a black desktop from a refused one.
    if (grabbed.isNull())
        return QImage();
    return grabbed.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace ScreenPixels
