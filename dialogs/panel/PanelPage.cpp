/*
 * Carries a change in a page's control through to the design view. A keystroke reaches FieldTyped,
 * which asks FieldRules for a decision, writes any correction into the field, lets the derived
 * page react through AfterFieldRule and then notifies. NotifyPropertiesChanged reads the controls
 * back and sends a message through the sheet. IsLive guards this path, so filling the controls
 * does not write back into the element. The remaining methods build and fill controls that the
 * derived pages share.
 */
#include "dialogs/panel/PanelPage.h"

#include "dialogs/CShadowDlg.h"
#include "dialogs/controls/NumberEdit.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "elements/ElementLimits.h"
#include "platform/Prompt.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

PanelPage::PanelPage(int dialogId, QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(dialogId));
}

QStringList PanelPage::DashStyleNames()
{
    // The place in the list is the number of the dash style, so the order must stay.
    return {QStringLiteral("Solid Line"), QStringLiteral("Dashed Line"), QStringLiteral("Dotted Line"),
            QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")};
}

bool PanelPage::IsLive() const
{
    return m_sheet && m_sheet->HoldsPage(this) && !m_sheet->IsLoading();
}

void PanelPage::NotifyPropertiesChanged(bool sliderReleased)
{
    if (!IsLive())
        return;
    // The controls are read before the message goes out, so whoever handles it finds the new
    // values in the page.
    UpdateData(true);
    SendToView(ViewMessage::ApplyProperties{sliderReleased});
}

void PanelPage::SendToView(const ViewMessage::Message& message)
{
    // A page that stands alone drops the message.
    if (m_sheet)
        m_sheet->SendViewMessage(message);
}

ViewMessageTarget* PanelPage::View() const
{
    return m_sheet;
}

bool PanelPage::ReadNumber(const QLineEdit* edit, qint32& field)
{
    // A NumberEdit reads itself, since its text may be a length in its own unit; a plain line edit
    // has to hold a whole number.
    if (const auto* number = qobject_cast<const NumberEdit*>(edit)) {
        if (number->ReadNumber(field))
            return true;
        Prompt::message(Measure::Decimals(number->Unit()) > 0 ? kNotALengthText : kNotANumberText);
        return false;
    }
    if (FieldRules::ReadWholeNumber(edit->text(), field))
        return true;
    Prompt::message(kNotANumberText);
    return false;
}

void PanelPage::ShowUnit(MeasureUnit unit)
{
    // The search goes through nested children too, so fields inside group boxes are found.
    for (NumberEdit* edit : findChildren<NumberEdit*>())
        edit->SetUnit(unit);
    for (QLabel* name : std::as_const(m_unitNames))
        name->setText(Measure::UnitName(unit));
}

QBoxLayout* PanelPage::WithUnit(NumberEdit* edit)
{
    auto* name = new QLabel(Measure::UnitName(edit->Unit()), this);
    // The label's name is built from the field's, so the field must have its object name before
    // this call.
    name->setObjectName(edit->objectName() + QStringLiteral("unit"));
    m_unitNames.append(name);
    // The row has no parent yet; the caller has to add it to a layout.
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(name);
    return row;
}

bool PanelPage::ReadLineWidth(QLineEdit* edit, qint32& field)
{
    // Reading into a copy leaves field unchanged when the text is no number.
    qint32 width = field;
    if (!ReadNumber(edit, width))
        return false;
    field = std::clamp(width, 0, ElementLimits::kWidestLine);
    // The text is rewritten if clamping changed the number: "-3" becomes "0".
    if (field != width)
        edit->setText(QString::number(field));
    return true;
}

NumberEdit* PanelPage::AddNumberEdit(FieldRules::Field field, int id)
{
    auto* edit = new NumberEdit(field, this);
    edit->setObjectName(QString::number(id));
    // textEdited is sent for the user's typing and not for setText, so a correction written by
    // FieldTyped does not run the rule again.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { FieldTyped(edit); });
    connect(edit, &NumberEdit::left, this, [this, edit] { FieldLeft(edit); });
    return edit;
}

void PanelPage::FieldTyped(NumberEdit* edit)
{
    if (!IsLive())
        return;
    const FieldRules::Typed typed = FieldRules::WhileTyping(edit->Field(), edit->text(), edit->Unit());
    if (typed.replacement)
        edit->setText(*typed.replacement);
    // The field stays marked as typed into, so leaving it is checked.
    edit->setModified(true);
    if (!typed.apply)
        return;
    // The hook runs before the page is read, so what it changes in other fields is applied in the
    // same step.
    AfterFieldRule(edit);
    NotifyPropertiesChanged();
}

void PanelPage::FieldLeft(NumberEdit* edit)
{
    // Leaving a field that was only looked at changes nothing.
    if (!IsLive() || !edit->isModified())
        return;
    // The mark is cleared even when nothing needs correcting, so leaving again without typing does
    // no work.
    edit->setModified(false);
    const std::optional<QString> corrected = FieldRules::OnLeaving(edit->Field(), edit->text(), edit->Unit());
    if (!corrected)
        return;
    edit->setText(*corrected);
    AfterFieldRule(edit);
    // The element takes what the field now shows.
    NotifyPropertiesChanged();
}

QPushButton* PanelPage::AddApplyButton(int id)
{
    // The button comes back unconnected and outside any layout; both are up to the caller.
    auto* button = new QPushButton(QStringLiteral("Apply"), this);
    button->setObjectName(QString::number(id));
    return button;
}

QPushButton* PanelPage::AddShadowButton()
{
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QStringLiteral("1146"));
    button->setMaximumWidth(30);
    return button;
}

void PanelPage::AddTransparencyRows(QBoxLayout* layout, TrackBar* slider, QLabel* valueText)
{
    layout->addWidget(new QLabel(kTransparencyText, this));
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(valueText);
    layout->addLayout(row);
}

TrackBar* PanelPage::AddTransparency(int maximum, QLabel** valueText)
{
    auto* slider = new TrackBar(this);
    slider->setObjectName(QStringLiteral("1147"));
    slider->SetUpTransparency(maximum);
    // The text is set for position 0 here because valueChanged is not sent until the slider moves.
    auto* text = new QLabel(TrackBar::PositionText(0), this);
    text->setObjectName(QStringLiteral("1155"));
    // Room for the widest text is reserved so the slider beside it does not change length as the
    // number grows.
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("(255)")) + 4);
    connect(slider, &QSlider::valueChanged, text,
            [text](int position) { text->setText(TrackBar::PositionText(position)); });
    *valueText = text;
    return slider;
}

void PanelPage::ShowOpacity(TrackBar* slider, QLabel* valueText, int opacity)
{
    const int position = TrackBar::PositionForOpacity(opacity);
    slider->setValue(position);
    // Set directly as well, because setValue sends no signal when the slider is already at that
    // position.
    valueText->setText(TrackBar::PositionText(position));
}

void PanelPage::EditShadow(ShadowSettings& shadow)
{
    CShadowDlg dialog(shadow, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The settings are taken over before notifying, so the apply works with the new shadow. Cancel
    // leaves it as it was.
    shadow = dialog.Settings();
    NotifyPropertiesChanged();
    if (dialog.ApplyToAll())
        SendToView(ViewMessage::ApplyShadowAll{shadow});
}
