/*
 * Tests whether two corners, marked in either order, lie far enough apart, and turns them into the
 * on-screen pixel rectangle.
 */
#include "picture/CaptureArea.h"

#include <cstdlib>

namespace CaptureArea {

bool IsTooSmall(QPoint start, QPoint end)
{
    return std::abs(end.x() - start.x()) < kSmallestSide || std::abs(end.y() - start.y()) < kSmallestSide;
}

QRect Taken(QPoint start, QPoint end, QSize screen)
{
    // Corners at x 10 and 14 give left 11 and right 13, so columns 11 and 12 are taken.
    int left = std::min(start.x(), end.x()) + 1;
    int top = std::min(start.y(), end.y()) + 1;
    int right = std::max(start.x(), end.x()) - 1;
    int bottom = std::max(start.y(), end.y()) - 1;
    left = std::max(left, 0);
    top = std::max(top, 0);
    // For an area wholly off the screen, right can end up below left; the size then becomes 0.
    right = std::min(right, screen.width());
    bottom = std::min(bottom, screen.height());
    // Right and bottom are the edges after the last pixel taken.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace CaptureArea
