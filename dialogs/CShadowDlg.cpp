/*
 * Edits a copy of an element's shadow settings and shows each change in a preview. The colour
 * button, the slider and the two steppers each write their own part of m_settings and then call
 * Refresh(), which redraws from m_settings rather than from the controls. The slider shows
 * transparency while the settings hold opacity, so the two run in opposite directions. The
 * caller's settings are not touched; it fetches the result with Settings() and ApplyToAll().
 */
#include "dialogs/CShadowDlg.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/panel/PanelPage.h"
#include "dialogs/controls/ShadowPreview.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"
#include "platform/ColorRef.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Puts a box and its arrows side by side without a gap. Adding them to the row's layout makes the
// row their parent in place of the dialog, and the stretch at the end keeps them together on the
// left.
QWidget* withStepper(QLineEdit* edit, UpDownControl* stepper, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(stepper);
    layout->addStretch();
    return row;
}

} // namespace

CShadowDlg::CShadowDlg(const ShadowSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Shadow Settings"));

    m_color = new ColorButton(this, kDefaultColor);
    m_color->setObjectName(QStringLiteral("1149"));
    m_color->SetColor(Colors::fromColorRef(ColorRef(m_settings.shadowColor)));

    m_slider = new TrackBar(this);
    m_slider->setObjectName(QStringLiteral("1147"));
    m_slider->SetUpTransparency(kHighestPosition);
    m_slider->setMinimumWidth(160);
    // Opacity 255 gives position 0 and opacity 55 gives 200. Opacity 0 would give 255 and is held
    // at 250; the stored opacity stays 0 until trackEnded writes a new one.
    m_slider->setValue(std::clamp(255 - m_settings.shadowOpacity, 0, kHighestPosition));
    m_position = new QLabel(TrackBar::PositionText(m_slider->value()), this);
    m_position->setObjectName(QStringLiteral("1155"));

    // The depths change with the arrows only: the boxes show them.
    m_offsetX = new QLineEdit(QString::number(m_settings.shadowOffsetX), this);
    m_offsetX->setObjectName(QStringLiteral("1131"));
    m_offsetY = new QLineEdit(QString::number(m_settings.shadowOffsetY), this);
    m_offsetY->setObjectName(QStringLiteral("1132"));
    for (QLineEdit* box : {m_offsetX, m_offsetY}) {
        box->setReadOnly(true);
        box->setMaximumWidth(50);
    }
    m_stepX = new UpDownControl(this);
    m_stepX->setObjectName(QStringLiteral("1151"));
    m_stepY = new UpDownControl(this);
    m_stepY->setObjectName(QStringLiteral("1152"));

    m_toAll = new QCheckBox(QStringLiteral("Apply this to all objects"), this);
    m_toAll->setObjectName(QStringLiteral("1153"));
    m_preview = new ShadowPreview(this);
    m_preview->setObjectName(QStringLiteral("1154"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Shadow Color:"), m_color);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(m_position);
    form->addRow(PanelPage::kTransparencyText, sliderRow);
    form->addRow(QStringLiteral("Horizontal Depth:"), withStepper(m_offsetX, m_stepX, this));
    form->addRow(QStringLiteral("Vertical Depth:"), withStepper(m_offsetY, m_stepY, this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(m_preview);
    layout->addLayout(top);
    layout->addWidget(m_toAll);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CShadowDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CShadowDlg::reject);
    connect(m_color, &ColorButton::colorChosen, this, [this](qint32 ref) {
        // kDefaultChosen is a marker and not a colour, so it has to be tested before the value is
        // converted.
        const QRgb color = ref == ColorButton::kDefaultChosen ? m_color->DefaultColor()
                                                              : Colors::fromColorRef(ColorRef(ref));
        m_settings.shadowColor = qint32(Colors::toColorRef(color));
        Refresh();
    });
    // The text follows every step of a drag, while the stored opacity and the preview wait for
    // trackEnded.
    connect(m_slider, &QSlider::valueChanged, m_position,
            [this](int position) { m_position->setText(TrackBar::PositionText(position)); });
    // Home takes the position that shows the highest opacity the dialog
    // keeps, as End takes the lowest.
    connect(m_slider, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Qt sends actionTriggered after the slider position is set but before the value follows,
        // so a position set here is the one that takes effect. With a maximum of 250 it is 255 -
        // 250 = 5.
        if (action == QAbstractSlider::SliderToMinimum)
            m_slider->setSliderPosition(255 - m_slider->maximum());
    });
    connect(m_slider, &TrackBar::trackEnded, this, [this] {
        m_settings.shadowOpacity = TrackBar::OpacityForPosition(m_slider->value());
        Refresh();
    });
    connect(m_stepX, &UpDownControl::stepped, this, [this](int delta) { Step(delta, true); });
    connect(m_stepY, &UpDownControl::stepped, this, [this](int delta) { Step(delta, false); });
    // Gives the preview its first shadow, since the controls were filled before their signals were
    // connected.
    Refresh();
}

// Works on a reference into m_settings, so the limited sum is stored directly. From 29 a step of 5
// gives 34, held at 30. An offset that arrives beyond the limit is shown as it is and pulled
// inside at its first step.
void CShadowDlg::Step(int delta, bool horizontal)
{
    qint32& offset = horizontal ? m_settings.shadowOffsetX : m_settings.shadowOffsetY;
    offset = std::clamp(offset + delta, -kOffsetLimit, kOffsetLimit);
    (horizontal ? m_offsetX : m_offsetY)->setText(QString::number(offset));
    Refresh();
}

// Joins colour and opacity into one value with alpha. Limiting comes before the narrowing to
// quint8, where 300 would otherwise wrap to 44 instead of counting as 255. Only the preview colour
// is limited, not m_settings.
void CShadowDlg::Refresh()
{
    const QRgb color = Colors::withAlpha(Colors::fromColorRef(ColorRef(m_settings.shadowColor)),
                                         quint8(std::clamp(m_settings.shadowOpacity, 0, 255)));
    m_preview->SetShadow(color, m_settings.shadowOffsetX, m_settings.shadowOffsetY);
}

// The check box is read only here, so ApplyToAll() stays false after Cancel.
void CShadowDlg::accept()
{
    m_applyToAll = m_toAll->isChecked();
    QDialog::accept();
}
