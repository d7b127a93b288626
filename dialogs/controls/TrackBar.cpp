/*
 * Turns the slider's several ways of moving into one trackEnded signal, sent after QSlider has
 * handled the event so that value() is up to date. The static helpers convert between opacity and
 * position, which run opposite ways.
 */
#include "dialogs/controls/TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
}

void TrackBar::SetUpTransparency(int maximum)
{
    setRange(0, maximum);
    setTickInterval(kTickInterval);
    setSingleStep(kLineStep);
    setPageStep(kPageStep);
}

int TrackBar::PositionForOpacity(int opacity)
{
    // Opacity 255 gives 0 and 128 gives 127; 0 would give 255 but is held at 250, which reads back
    // as opacity 5.
    return std::clamp(255 - opacity, 0, kHighestLoaded);
}

quint8 TrackBar::OpacityForPosition(int position)
{
    return quint8(255 - position);
}

QString TrackBar::PositionText(int position)
{
    return QStringLiteral("(%1)").arg(position);
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT trackEnded();
}

void TrackBar::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    // A held key can send repeated releases; only the real one ends the move.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        Q_EMIT trackEnded();
        break;
    default:
        break;
    }
}

void TrackBar::wheelEvent(QWheelEvent* event)
{
    const int before = value();
    QSlider::wheelEvent(event);
    // At either end of the range a turn may change nothing, and then nothing is reported.
    if (value() != before)
        Q_EMIT trackEnded();
}
