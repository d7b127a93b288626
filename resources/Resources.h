#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures: toolbar icons by command number, the bitmaps by
// their resource number, the hand cursor.
namespace Resources {

// Bitmap numbers.
inline constexpr int kTabFront = 295;
inline constexpr int kTabInside1 = 297;
inline constexpr int kTabInside2 = 298;
inline constexpr int kTabBack = 296;
inline constexpr int kEmailButton = 332;
inline constexpr int kLogo = 338;

// The icon of a toolbar command; a null icon when the command has none.
QIcon CommandIcon(int commandId);
bool HasCommandIcon(int commandId);

// A bitmap drawn at `size` (its own size when empty); null when there is no
// such bitmap.
QPixmap Bitmap(int bitmapId, QSize size = QSize());

// The program's own icon, the one the desktop shows for it.
QIcon ProgramIcon();

// The hand shown over clickable texts and the navigation panel's buttons.
QCursor HandCursor();

} // namespace Resources
