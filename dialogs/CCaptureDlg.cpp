/*
 * Shows a picture of the screen in a full-screen window and lets the user mark a rectangle to cut
 * out of it. The corners are set either by dragging or by two separate clicks; m_presses tells the
 * two ways apart. The mouse handlers keep m_start and m_corner in window coordinates, paintEvent
 * draws the band between them, and Finish converts to picture pixels, stores the cut in m_result
 * and closes the dialog.
 */
#include "dialogs/CCaptureDlg.h"

#include "picture/CaptureArea.h"
#include "platform/Prompt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CCaptureDlg::CCaptureDlg(const QImage& screen, QRect area, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_screen(screen)
{
    setObjectName(QString::number(kId));
    setGeometry(area);
    setWindowState(Qt::WindowFullScreen);
    setCursor(Qt::CrossCursor);
    // Without tracking, moves arrive only while a button is down, and the band could not follow
    // the mouse between two clicks.
    setMouseTracking(true);
    // The picture covers every pixel: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Scales by picture size over window size: with a picture 3840 wide in a window 1920 wide, x = 100
// becomes 200. The product is taken in 64 bits so that it cannot overflow, and an empty window is
// not divided by.
QPoint CCaptureDlg::ToPicture(QPoint window) const
{
    if (width() <= 0 || height() <= 0)
        return window;
    return QPoint(int(qint64(window.x()) * m_screen.width() / width()),
                  int(qint64(window.y()) * m_screen.height() / height()));
}

void CCaptureDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_screen);
    if (!m_bandShown)
        return;
    // Exclusive-or keeps the band visible over any picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor::fromRgb(kBandColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_start, m_corner).normalized());
}

void CCaptureDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    ++m_presses;
    const QPoint at = event->position().toPoint();
    // An odd press sets the first corner; the second click of a pair leaves m_start alone and
    // moves only the other corner.
    if (m_presses % 2 == 1)
        m_start = at;
    m_corner = at;
}

void CCaptureDlg::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::CrossCursor);
    const bool dragging = (event->buttons() & Qt::LeftButton) != 0;
    if (!dragging && m_presses != 1)
        return;
    m_corner = event->position().toPoint();
    m_bandShown = true;
    // A drag counts as both presses, so the release that ends it finds an even number and
    // finishes.
    if (dragging)
        m_presses = 2;
    update();
}

void CCaptureDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click without dragging leaves the band following the mouse until
    // the next click.
    if (m_presses % 2 == 1)
        return;
    Finish(event->position().toPoint());
}

void CCaptureDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCaptureDlg::Finish(QPoint end)
{
    m_bandShown = false;
    if (CaptureArea::IsTooSmall(m_start, end)) {
        hide(); // the message must not open under a window that covers the screen
        Prompt::message(CaptureArea::kTooSmallText, Prompt::Icon::Information);
        reject();
        return;
    }
    // Both corners are converted before the cut, as copy works in the picture's own pixels.
    const QRect taken = CaptureArea::Taken(ToPicture(m_start), ToPicture(end), m_screen.size());
    m_result = m_screen.copy(taken);
    if (m_result.width() <= 0 || m_result.height() <= 0)
        m_result = QImage();
    accept();
}
