/*
 * Keeps a set of style values in step with the widgets that edit them. UpdateData(false) shows the
 * fields and then sets which widgets are usable, while UpdateData(true) reads back the check
 * boxes, width, dash and pattern. Colours and opacity go another way: their handlers write the
 * field as soon as the user chooses, and saving leaves them alone. Those handlers then report
 * through NotifyPropertiesChanged, whereas a picture's two check boxes only store their state.
 * m_kind decides what these boxes mean, so it has to be set before the fields are shown.
 */
#include "dialogs/panel/CPropShape.h"

#include "dialogs/controls/CGradientPatternCbo.h"
#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// EnableControls swaps these captions: a picture gives m_noFillBox the height text and m_shadowBox
// the width text.
const QString kNoFillText = QStringLiteral("No Fill Inside");
const QString kBasedOnWidthText = QStringLiteral("Based on Width");
const QString kBasedOnHeightText = QStringLiteral("Based on Height");

} // namespace

CPropShape::CPropShape(QWidget* parent) : PanelPage(kDialogId, parent)
{
    m_lineButton = new ColorButton(this, kDefaultLineColor);
    m_lineButton->setObjectName(QStringLiteral("1143"));
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("1006"));
    m_width->setMaximumWidth(50);
    m_widthStep = new UpDownControl(this);
    m_widthStep->setObjectName(QStringLiteral("1004"));
    m_dash = new QComboBox(this);
    m_dash->setObjectName(QStringLiteral("1008"));
    m_dash->addItems(DashStyleNames());
    m_fillButton = new ColorButton(this, kDefaultFillColor);
    m_fillButton->setObjectName(QStringLiteral("1144"));
    m_secondButton = new ColorButton(this, kDefaultSecondColor);
    m_secondButton->setObjectName(QStringLiteral("1145"));
    m_pattern = new CGradientPatternCbo(this);
    m_pattern->setObjectName(QStringLiteral("1025"));
    m_noFillBox = new QCheckBox(kNoFillText, this);
    m_noFillBox->setObjectName(QStringLiteral("1012"));
    m_shadowBox = new QCheckBox(kShowShadowText, this);
    m_shadowBox->setObjectName(QStringLiteral("1026"));
    m_shadowButton = AddShadowButton();
    m_aspect = new QLabel(QStringLiteral("Fix Aspect Ratio => (wt/ht)"), this);
    m_aspect->setObjectName(QStringLiteral("1161"));
    m_aspect->hide();
    // The call also sets m_position, so it must run before AddTransparencyRows uses that pointer.
    m_slider = AddTransparency(kTransparencyMaximum, &m_position);
    m_apply = AddApplyButton(1104);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Border color:"), m_lineButton);
    auto* widthRow = new QHBoxLayout;
    widthRow->setSpacing(0);
    widthRow->addWidget(m_width);
    widthRow->addWidget(m_widthStep);
    widthRow->addStretch();
    form->addRow(QStringLiteral("Border width:"), widthRow);
    form->addRow(QStringLiteral("Border Style:"), m_dash);
    form->addRow(QStringLiteral("Fill Color:"), m_fillButton);
    form->addRow(QStringLiteral("Pat. Color:"), m_secondButton);
    form->addRow(QStringLiteral("Fill Pattern:"), m_pattern);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_aspect);
    layout->addWidget(m_noFillBox);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_shadowBox, 1);
    shadowRow->addWidget(m_shadowButton);
    layout->addLayout(shadowRow);
    AddTransparencyRows(layout, m_slider, m_position);
    layout->addWidget(m_apply, 0, Qt::AlignRight);
    layout->addStretch();

    // Each button comes with its own field by reference, so one handler serves all three colours.
    connect(m_lineButton, &ColorButton::colorChosen, this,
            [this](qint32 ref) { ColorChosen(m_lineButton, m_lineColor, ref); });
    connect(m_fillButton, &ColorButton::colorChosen, this,
            [this](qint32 ref) { ColorChosen(m_fillButton, m_fillColor, ref); });
    connect(m_secondButton, &ColorButton::colorChosen, this,
            [this](qint32 ref) { ColorChosen(m_secondButton, m_fillColor2, ref); });
    connect(m_widthStep, &UpDownControl::stepped, this, &CPropShape::StepBorder);
    connect(m_dash, &QComboBox::activated, this, [this] { NotifyPropertiesChanged(); });
    connect(m_pattern, &QComboBox::activated, this, [this] { NotifyPropertiesChanged(); });
    // clicked is sent for the user's clicks and not for setChecked, so UpdateData(false) does not
    // run these two handlers.
    connect(m_noFillBox, &QCheckBox::clicked, this, &CPropShape::NoFillClicked);
    connect(m_shadowBox, &QCheckBox::clicked, this, &CPropShape::ShadowClicked);
    connect(m_shadowButton, &QPushButton::clicked, this, [this] { EditShadow(m_shadow); });
    // The opacity is stored before the notification because UpdateData(true) does not read the
    // slider.
    connect(m_slider, &TrackBar::trackEnded, this, [this] {
        m_opacity = TrackBar::OpacityForPosition(m_slider->value());
        NotifyPropertiesChanged(true);
    });
    connect(m_apply, &QPushButton::clicked, this, [this] {
        m_opacity = TrackBar::OpacityForPosition(m_slider->value());
        NotifyPropertiesChanged();
    });
}

bool CPropShape::UpdateData(bool save)
{
    if (save) {
        m_shadow.shadowOn = m_shadowBox->isChecked() ? 1 : 0;
        m_noFill = m_noFillBox->isChecked() ? 1 : 0;
        // A width that cannot be read ends the save here: shadowOn and m_noFill are already stored
        // by then, while m_lineStyle and m_fillStyle keep their old values.
        if (!ReadLineWidth(m_width, m_lineWidth))
            return false;
        m_lineStyle = m_dash->currentIndex();
        m_fillStyle = m_pattern->currentIndex();
        return true;
    }
    const QSignalBlocker b1(m_shadowBox), b2(m_noFillBox), b3(m_width), b4(m_dash), b5(m_pattern);
    m_shadowBox->setChecked(m_shadow.shadowOn != 0);
    m_noFillBox->setChecked(m_noFill != 0);
    // Setting the same text again would move the cursor to the end and drop the selection, so
    // equal text is left alone.
    if (m_width->text() != QString::number(m_lineWidth))
        m_width->setText(QString::number(m_lineWidth));
    // An index outside the list clears the choice: with five entries 4 is shown, but 5 selects
    // nothing. currentIndex() is then -1, and the next save stores that.
    m_dash->setCurrentIndex(m_lineStyle >= 0 && m_lineStyle < m_dash->count() ? m_lineStyle : -1);
    m_pattern->SetColors(m_fillColor, m_fillColor2);
    m_pattern->setCurrentIndex(m_fillStyle >= 0 && m_fillStyle < m_pattern->count() ? m_fillStyle : -1);
    m_lineButton->SetColor(m_lineColor);
    m_fillButton->SetColor(m_fillColor);
    m_secondButton->SetColor(m_fillColor2);
    // Has to follow the setChecked calls, since it reads the no-fill box and not m_noFill.
    EnableControls();
    return true;
}

// Shows m_opacity apart from UpdateData. The slider is blocked so that moving it here cannot come
// back through trackEnded as a change by the user.
void CPropShape::FillSlider()
{
    const QSignalBlocker block(m_slider);
    ShowOpacity(m_slider, m_position, m_opacity);
}

void CPropShape::ColorChosen(ColorButton* button, QRgb& field, qint32 ref)
{
    // The default entry gives the colour the button shows for it.
    const QRgb color =
        ref == ColorButton::kDefaultChosen ? button->DefaultColor() : Colors::fromColorRef(ColorRef(ref));
    // Stored fully opaque, as transparency is kept in m_opacity. The field must be written before
    // SetColors, which takes both fill colours from the fields.
    field = Colors::withAlpha(color, 255);
    m_pattern->SetColors(m_fillColor, m_fillColor2);
    NotifyPropertiesChanged();
}

void CPropShape::StepBorder(int delta)
{
    // The stored width is only the starting value; the text is read over it, so a step counts from
    // what the box shows even if that was not saved yet.
    qint32 width = m_lineWidth;
    FieldRules::ReadWholeNumber(m_width->text(), width);
    // Held between 0 and 20: 19 stepped by 5 gives 20, and 0 stepped by -1 stays 0.
    width = std::clamp(width + delta, 0, kWidestBorder);
    m_width->setText(QString::number(width));
    NotifyPropertiesChanged();
}

void CPropShape::NoFillClicked()
{
    EnableControls();
    if (IsPicture()) {
        // "Based on Height" only counts at the next change.
        m_noFill = m_noFillBox->isChecked() ? 1 : 0;
        return;
    }
    NotifyPropertiesChanged();
}

void CPropShape::ShadowClicked()
{
    // For a picture this box is "Based on Width", which BasedOnWidth() reads from shadowOn, so the
    // click is stored here and nothing is reported.
    if (IsPicture()) {
        m_shadow.shadowOn = m_shadowBox->isChecked() ? 1 : 0;
        return;
    }
    NotifyPropertiesChanged();
}

// Sets captions and enabled states from m_kind and the state of the no-fill box. It changes no
// field, so it can be run again after either of them changes.
void CPropShape::EnableControls()
{
    const bool picture = IsPicture();
    const bool freehand = m_kind == Kind::FreehandLine;
    const bool noFill = m_noFillBox->isChecked();
    m_aspect->setVisible(picture);
    m_shadowBox->setText(picture ? kBasedOnWidthText : kShowShadowText);
    m_noFillBox->setText(picture ? kBasedOnHeightText : kNoFillText);

    // The fill widgets need a kind that can be filled and a clear no-fill box; for a picture that
    // box means something else, so they stay off whatever its state.
    bool fills = !noFill;
    if (picture || freehand)
        fills = false;
    m_fillButton->setEnabled(fills);
    m_secondButton->setEnabled(fills);
    m_pattern->setEnabled(fills);
    m_noFillBox->setEnabled(!freehand);
    // A picture with "Based on Height" ticked cannot also tick "Based on Width", because noFill is
    // true then. A freehand line keeps its shadow box even if m_noFill is set.
    m_shadowBox->setEnabled(freehand || !noFill);
    m_shadowButton->setEnabled(!picture);
    m_lineButton->setEnabled(true);
    m_width->setEnabled(true);
    m_widthStep->setEnabled(true);
    m_dash->setEnabled(true);
}
