/*
 * Stacks the visible and minimized subwindows of an MDI area diagonally: it works out one common
 * size, then places the windows in activation order.
 */
#include "app/CardWindowLayout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace CardWindowLayout {

void Cascade(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows;
    // Oldest first: the current window is placed last, on top.
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (w->isVisible() || w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    QMdiSubWindow* current = area.currentSubWindow();
    const QSize room = area.viewport()->size();
    const int step = std::max(
        20, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 4);
    const int steps = int(windows.size()) - 1;
    const QSize smallest(room.width() * 2 / 3, room.height() * 2 / 3);
    // With a 900x600 area, a step of 30 and 4 windows, each gets 810x510. With 21 windows the
    // steps would leave 300x0, so the two-thirds floor gives 600x400; seven offsets then fit and
    // the eighth window starts again at 0,0.
    const QSize size =
        QSize(room.width() - step * steps, room.height() - step * steps).expandedTo(smallest).boundedTo(room);
    // How many steps fit before a window would reach past the area.
    const int fit = std::max(
        1, std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        // Restored first, so that the geometry set below applies to a normal window.
        if (w->isMaximized() || w->isMinimized())
            w->showNormal();
        const int offset = (i % fit) * step;
        w->setGeometry(QRect(QPoint(offset, offset), size));
        w->raise();
    }
    if (current)
        area.setActiveSubWindow(current);
}

} // namespace CardWindowLayout
