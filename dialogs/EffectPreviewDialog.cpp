/*
 * Opens a picture-effect dialog beside the mouse, wires its sliders to their value labels and
 * passes the effect's parameters to the design view. The constructor puts the effect's code into
 * m_params, and SendPreview sends m_params as it stands, so a derived dialog must update it before
 * calling. Placement happens once, on the first show.
 */
#include "dialogs/EffectPreviewDialog.h"

#include "dialogs/controls/TrackBar.h"
#include "view/contracts/ViewMessageTarget.h"
#include "view/contracts/ViewMessages.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

EffectPreviewDialog::EffectPreviewDialog(int dialogId, int code, ViewMessageTarget* view, QWidget* parent)
    : QDialog(parent), m_view(view)
{
    setObjectName(QString::number(dialogId));
    m_params.code = code;
}

QPoint EffectPreviewDialog::PlaceFor(QPoint cursor, const QRect& desktop, QSize size)
{
    // On a 1920 x 1080 desktop at (0, 0), a 400 x 350 dialog with the cursor at (1800, 500) starts
    // at (1800, 520). Only 120 pixels remain to the right, so x becomes 1620, and the fit below
    // moves it to 1520.
    QPoint at(cursor.x(), cursor.y() + kBelowCursor);
    if (desktop.right() + 1 - at.x() < kEdgeRoom)
        at.setX(desktop.left() + desktop.width() - kEdgeRoom);
    if (desktop.bottom() + 1 - at.y() < kEdgeRoom)
        at.setY(desktop.top() + desktop.height() - kEdgeRoom);
    // The whole dialog stays on the desktop, its buttons within reach.
    at.setX(std::max(desktop.left(), std::min(at.x(), desktop.left() + desktop.width() - size.width())));
    // The outer max is applied last, so a dialog taller than the desktop keeps its top edge
    // visible and overflows at the bottom.
    at.setY(std::max(desktop.top(), std::min(at.y(), desktop.top() + desktop.height() - size.height())));
    return at;
}

void EffectPreviewDialog::showEvent(QShowEvent* event)
{
    // Later shows leave the dialog where the user last put it.
    if (!m_placed) {
        m_placed = true;
        const QPoint cursor = QCursor::pos();
        QScreen* screen = QGuiApplication::screenAt(cursor);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            move(
                PlaceFor(cursor, screen->availableGeometry(), frameGeometry().size().expandedTo(sizeHint())));
    }
    QDialog::showEvent(event);
}

void EffectPreviewDialog::SetUpSlider(TrackBar* slider, QLabel* valueText,
                                      const EffectCatalog::SliderSetting& setting)
{
    // The range must come before the value, because setValue clamps to the range in force.
    slider->setRange(setting.minimum, setting.maximum);
    slider->setTickInterval(setting.tickFrequency);
    slider->setPageStep(setting.pageSize);
    slider->setSingleStep(setting.lineSize);
    slider->setValue(setting.start);
    // Written by hand because the connection below does not exist yet; reading the slider back
    // shows the clamped value.
    valueText->setText(QString::number(slider->value()));
    connect(slider, &QSlider::valueChanged, valueText,
            [valueText](int position) { valueText->setText(QString::number(position)); });
    // Home goes to the top of the range and End to the bottom, as the
    // picture tools' sliders always have; the slider keeps the result within
    // its range.
    connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        if (action == QAbstractSlider::SliderToMinimum)
            slider->setSliderPosition(slider->maximum());
        else if (action == QAbstractSlider::SliderToMaximum)
            slider->setSliderPosition(slider->minimum());
    });
}

void EffectPreviewDialog::SendPreview()
{
    if (m_view)
        m_view->SendViewMessage(ViewMessage::ApplyPictureEffect{m_params});
}
