// The mouse wheel: scrolling the page and zooming about the mouse.
#include "platform/CommandGuard.h"
#include "view/CQuindleView.h"
#include "view/ViewZoom.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A wheel notch is this many lines of the desktop's setting.
constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
// One line of the wheel, in hundredths of an inch of the screen.
constexpr int kLineHundredths = 20;

} // namespace

void CQuindleView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    RunSilently([&] {
        const QPoint angle = event->angleDelta();
        if (event->modifiers().testFlag(Qt::ControlModifier)) {
            // Ctrl+wheel steps through the zoom levels, as in every drawing
            // program, keeping the point under the mouse where it is.
            m_zoomWheelRest += angle.y() != 0 ? angle.y() : angle.x();
            float zoom = m_zoom;
            for (; m_zoomWheelRest >= kNotch; m_zoomWheelRest -= kNotch)
                zoom = ViewZoom::ZoomIn(zoom);
            for (; m_zoomWheelRest <= -kNotch; m_zoomWheelRest += kNotch)
                zoom = ViewZoom::ZoomOut(zoom);
            ZoomAbout(zoom, event->position().toPoint());
            return;
        }
        QPoint pixels = event->pixelDelta();
        if (pixels.isNull()) {
            // A wheel: as many lines a notch as the desktop says; what is
            // too little for a pixel waits for the next turn.
            const int lines = QApplication::wheelScrollLines();
            const QPointF step(lines * (kLineHundredths * logicalDpiX() / 100),
                               lines * (kLineHundredths * logicalDpiY() / 100));
            const QPointF turned(angle.x() * step.x() / kNotch + m_wheelRest.x(),
                                 angle.y() * step.y() / kNotch + m_wheelRest.y());
            pixels = QPoint(int(turned.x()), int(turned.y()));
            m_wheelRest = turned - QPointF(pixels);
        }
        // Shift turns the wheel sideways (unless the system did already).
        if (event->modifiers().testFlag(Qt::ShiftModifier) && pixels.x() == 0)
            pixels = QPoint(pixels.y(), 0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - pixels.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - pixels.y());
    });
}

void CQuindleView::ZoomAbout(float zoom, QPoint pixel)
{
    if (zoom == m_zoom)
        return;
    const QPoint card = ScreenToCard(pixel);
    SetZoomLevel(zoom);
    const QPoint now = CardToScreen(card);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + now.x() - pixel.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + now.y() - pixel.y());
}
