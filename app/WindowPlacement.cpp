/*
 * Works out the main window's rectangle and keeps it in the settings. Initial is the way in at
 * start: it draws on Default, ReadSaved and Clamp, and stores the default on a first run. ToSave
 * prepares a rectangle for Write, while the maximised state is kept apart from the four numbers.
 */
#include "app/WindowPlacement.h"

#include "platform/Settings.h"

namespace WindowPlacement {

namespace {
constexpr int kSmallestWidth = 770;
constexpr int kSmallestHeight = 530;
// A maximised window's frame lies a few pixels off the screen; further off
// than this it is taken for lost and brought back.
constexpr int kFurthestOff = -10;
constexpr int kBroughtBack = 10;
} // namespace

QRect Default(QSize screen)
{
    // Multiplying first keeps the fraction in integers: 1080 * 14 / 15 is 1008, while 14 / 15
    // alone would be 0.
    const int height = screen.height() * 14 / 15;
    const int width = screen.width() * 14 / 15;
    const int y = (height * 25 / 24 - height) / 2;
    const int x = (width * 25 / 24 - width) / 2;
    return QRect(x, y, width, height);
}

QRect Clamp(const QRect& saved, QSize desktop)
{
    const int dw = desktop.width();
    const int dh = desktop.height();
    int width = saved.width();
    int height = saved.height();
    int x = saved.x();
    int y = saved.y();
    // A side equal to the desktop's is shortened too: 1920 on a desktop 1920 wide becomes 1910 at
    // x 5, which then passes the edge test below.
    if (width >= dw) {
        width = dw - 10;
        x = 5;
    }
    if (height >= dh) {
        height = dh - 10;
        y = 5;
    }
    // Uses the width left by the step above. A window 800 wide at x 1500 on a 1920 desktop would
    // end at 2300, so x becomes 960 - 400 = 560. A negative x is kept.
    if (x + width > dw)
        x = dw / 2 - width / 2;
    if (y + height > dh)
        y = dh / 2 - height / 2;
    return QRect(x, y, width, height);
}

QRect ToSave(const QRect& window)
{
    const int width = std::max(window.width(), kSmallestWidth);
    const int height = std::max(window.height(), kSmallestHeight);
    // An edge at -10 is kept, one at -11 becomes 10. The right and bottom edges are left to Clamp
    // at the next start.
    const int x = window.x() >= kFurthestOff ? window.x() : kBroughtBack;
    const int y = window.y() >= kFurthestOff ? window.y() : kBroughtBack;
    return QRect(x, y, width, height);
}

std::optional<QRect> ReadSaved()
{
    const auto x = Settings::ReadOption(Settings::kWindowLeft);
    const auto y = Settings::ReadOption(Settings::kWindowTop);
    const auto cx = Settings::ReadOption(Settings::kWindowWidth);
    const auto cy = Settings::ReadOption(Settings::kWindowHeight);
    if (!x || !y || !cx || !cy)
        return std::nullopt;
    return QRect(*x, *y, *cx, *cy);
}

void Write(const QRect& placement)
{
    Settings::WriteOption(Settings::kWindowWidth, placement.width());
    Settings::WriteOption(Settings::kWindowHeight, placement.height());
    Settings::WriteOption(Settings::kWindowLeft, placement.x());
    Settings::WriteOption(Settings::kWindowTop, placement.y());
    Settings::Store().sync();
}

bool WasMaximized()
{
    // A state that was never stored counts as not maximised.
    return Settings::ReadOption(Settings::kWindowMaximized).value_or(0) != 0;
}

void WriteMaximized(bool maximized)
{
    Settings::WriteOption(Settings::kWindowMaximized, maximized ? 1 : 0);
    Settings::Store().sync();
}

QRect Initial(QSize screen, QSize desktop)
{
    const QRect placement = Default(screen);
    if (!Settings::OptionsExist()) {
        Write(placement);
        return placement;
    }
    if (const auto saved = ReadSaved())
        return Clamp(*saved, desktop);
    return placement;
}

} // namespace WindowPlacement
