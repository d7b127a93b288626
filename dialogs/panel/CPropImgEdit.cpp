/*
 * Turns clicks on the effect entries into messages to the design view. The constructor makes one
 * label for each catalog entry, and ShowGroup afterwards only hides and shows them. EntryClicked
 * either sends the effect at once or opens a dialog. Both dialog paths enclose the dialog between
 * a begin and an end preview message, and send the effect itself after the end, when OK was
 * chosen. The one value the page keeps for the effects is the back colour that Open reads from the
 * view.
 */
#include "dialogs/panel/CPropImgEdit.h"

#include "dialogs/CEdgeEffectsDlg.h"
#include "dialogs/CSliderOneDlg.h"
#include "dialogs/controls/CLabel.h"
#include "platform/ColorRef.h"
#include "resources/Resources.h"
#include "view/contracts/ViewMessageTarget.h"
#include "view/contracts/ViewMessages.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using EffectCatalog::Group;

namespace {

// The entries' look: navy on light blue, Arial 10 points.
const QColor kEntryText(0, 0, 128);
const QColor kEntryBack(216, 228, 248);
constexpr int kEntryPoints = 10;

// The groups in the order of their buttons.
constexpr Group kGroupOrder[] = {Group::EdgeEffects, Group::ColorAdjustment, Group::RotateFlip,
                                 Group::OtherEffects};

bool isImmediateColorEffect(int code)
{
    return code == Effect::Invert || code == Effect::Grey || code == Effect::Blur || code == Effect::Sharpen;
}

} // namespace

CPropImgEdit::CPropImgEdit(QWidget* parent) : PanelPage(kDialogId, parent)
{
    auto* layout = new QVBoxLayout(this);
    // One button under another: the panel is narrow.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (Group group : kGroupOrder) {
        auto* radio = new QRadioButton(EffectCatalog::GroupName(group), this);
        radio->setObjectName(QString::number(int(group)));
        // clicked is not raised by setChecked, so ShowGroup can check the button itself without
        // being called again.
        connect(radio, &QRadioButton::clicked, this, [this, group] { ShowGroup(group); });
        buttons->addWidget(radio);
        m_groups.insert(group, radio);
    }
    layout->addLayout(buttons);

    m_box = new QGroupBox(kOpeningCaption, this);
    m_box->setObjectName(QString::number(kGroupBox));
    auto* entries = new QVBoxLayout(m_box);
    entries->setSpacing(4);
    for (const EffectCatalog::Entry& e : EffectCatalog::Entries()) {
        // "&&" in a label shows as one ampersand.
        auto* label = new CLabel(QString(e.label).replace(QLatin1String("&&"), QLatin1String("&")), m_box);
        label->setObjectName(QString::number(e.code));
        label->SetFontName(QStringLiteral("Arial")).SetFontSize(kEntryPoints);
        label->SetTextColor(kEntryText).SetBkColor(kEntryBack);
        label->SetAlign(CLabel::Align::LeftNoWrap).SetCenterImage(true);
        label->SetLinkCursor(Resources::HandCursor()).SetLink(true, true).SetKeyboardActivation(true);
        // The code is copied into the handler, because the loop's entry is out of reach by the
        // time a click comes.
        connect(label, &CLabel::notified, this, [this, code = e.code] { EntryClicked(code); });
        entries->addWidget(label);
        m_entries.insert(e.code, label);
    }
    entries->addStretch();
    layout->addWidget(m_box);
    layout->addStretch();
    // This comes last, since ShowGroup uses the box and both maps, which must be filled by then.
    Open();
}

bool CPropImgEdit::UpdateData(bool)
{
    // The page keeps no values in its controls.
    return true;
}

void CPropImgEdit::Open()
{
    ShowGroup(Group::EdgeEffects);
    // ShowGroup has just set the caption of its group; the opening caption replaces it, so this
    // has to follow the call.
    m_box->setTitle(kOpeningCaption);
    // Without a view the back colour stays as it was, which is white on a new page.
    if (ViewMessageTarget* view = View())
        m_backColor = qint32(Colors::toColorRef(view->SectionBackground()));
}

void CPropImgEdit::ShowGroup(Group group)
{
    for (CLabel* label : std::as_const(m_entries))
        label->hide();
    // The label is used without a null check, so each code listed for a group must have got its
    // label in the constructor.
    for (const EffectCatalog::Entry& e : EffectCatalog::EntriesOf(group))
        m_entries.value(e.code)->show();
    m_groups.value(group)->setChecked(true);
    m_box->setTitle(EffectCatalog::GroupCaption(group));
}

void CPropImgEdit::EntryClicked(int code)
{
    // Only the page in the panel works on the card.
    if (!IsLive())
        return;
    UpdateData(true);
    if (Effect::IsSliderEffect(code)) {
        RunSliderDialog(code);
    } else if (Effect::IsEdgeEffect(code)) {
        RunEdgeDialog(code);
    } else {
        EffectParams params;
        params.code = code;
        // Invert, grey, blur and sharpen send a kNothing preview step ahead of the effect; the
        // other direct effects are sent alone.
        if (isImmediateColorEffect(code))
            Preview(ViewMessage::PicturePreview::kNothing);
        Apply(params);
    }
}

void CPropImgEdit::RunSliderDialog(int code)
{
    Preview(ViewMessage::PicturePreview::kBegin);
    CSliderOneDlg dialog(code, View(), window());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The preview ends with the picture as it was; OK then applies the
    // effect once more, for good.
    Preview(ViewMessage::PicturePreview::kEnd);
    // The dialog object outlives exec, so its settings can still be read after its window has
    // closed.
    if (ok)
        Apply(dialog.Params());
}

void CPropImgEdit::RunEdgeDialog(int code)
{
    Preview(ViewMessage::PicturePreview::kBegin);
    // Beveled edges get -1 in place of a back colour; the other edge effects start from the
    // section background stored by Open.
    const qint32 backColor = code == Effect::BeveledEdges ? -1 : m_backColor;
    CEdgeEffectsDlg dialog(code, backColor, View(), window());
    const bool ok = dialog.exec() == QDialog::Accepted;
    Preview(ViewMessage::PicturePreview::kEnd);
    if (ok)
        Apply(dialog.Params());
}

void CPropImgEdit::Preview(int step)
{
    SendToView(ViewMessage::PicturePreview{step});
}

void CPropImgEdit::Apply(const EffectParams& params)
{
    SendToView(ViewMessage::ApplyPictureEffect{params});
}
