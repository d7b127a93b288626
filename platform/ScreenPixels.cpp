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
    QImage picture = screen->grabWindow(0).toImage();
    if (!IsUsable(picture))
        return QImage();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

bool IsUsable(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) != 0)
                return true;
        }
    }
    return false;
}

} // namespace ScreenPixels
