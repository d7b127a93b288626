/*
 * Edits a text box's words, alignment, place and look through one set of fields. UpdateData(false)
 * shows the fields and UpdateData(true) reads the widgets back, except for the opacity, which the
 * slider and the apply button store themselves. Each alignment group has button ids 0 to 2, and
 * the id is the stored value. Placing the text vertically only exchanges the captions of the two
 * groups, so each group goes on writing its own field.
 */
#include "dialogs/panel/CPropText.h"

#include "dialogs/controls/NumberEdit.h"
#include "dialogs/controls/TrackBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using FieldRules::Field;

namespace {

// Also the mark by which PlaceVerticallyClicked knows the normal captions. It must stay above
// kTopToBottom, which copies it, because these objects are initialised in the order they are
// declared.
const QString kTop = QStringLiteral("Top");
const QString kVerticalAlign = QStringLiteral("Vertical Align");
const QString kHorizontalAlign = QStringLiteral("Horizontal Align");
const QString kHorizontalAlignShort = QStringLiteral("Horiz. Align");
const QStringList kTopToBottom = {kTop, QStringLiteral("Middle"), QStringLiteral("Bottom")};
const QStringList kLeftToRight = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};

// Builds a box of three radio buttons and adds them to the given group under ids 0 to 2, which
// checkedId() later returns as the alignment. Object names count up from firstId, so 1015 gives
// 1015, 1016 and 1017.
QGroupBox* radioGroup(int groupId, int firstId, const QStringList& texts, QButtonGroup* buttons,
                      QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::number(groupId));
    // Each group's buttons side by side would make the page wider than the
    // panel.
    auto* layout = new QGridLayout(box);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(texts[i], box);
        radio->setObjectName(QString::number(firstId + i));
        buttons->addButton(radio, i);
        // Two buttons to a row: 0 and 1 go in the first row, 2 starts the second.
        layout->addWidget(radio, i / 2, i % 2);
    }
    return box;
}

void setButtonTexts(QButtonGroup* buttons, const QStringList& texts)
{
    for (int i = 0; i < 3; ++i)
        buttons->button(i)->setText(texts[i]);
}

// An exclusive group does not let its checked button be cleared, so exclusivity is off during the
// loop. With id 7 no button stays checked, and checkedId() then gives -1.
void checkId(QButtonGroup* buttons, int id)
{
    // A value the page does not know leaves every button clear.
    buttons->setExclusive(false);
    for (QAbstractButton* b : buttons->buttons())
        b->setChecked(buttons->id(b) == id);
    buttons->setExclusive(true);
}

} // namespace

CPropText::CPropText(QWidget* parent) : PanelPage(kDialogId, parent)
{
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("1000"));
    // Tab moves to the next widget instead of putting a tab character in the text.
    m_edit->setTabChangesFocus(true);
    m_edit->setMaximumHeight(90);
    m_leftEdit = AddNumberEdit(Field::Position, 1046);
    m_topEdit = AddNumberEdit(Field::Position, 1047);
    m_widthEdit = AddNumberEdit(Field::Size, 1048);
    m_heightEdit = AddNumberEdit(Field::Size, 1049);
    m_vButtons = new QButtonGroup(this);
    m_hButtons = new QButtonGroup(this);
    m_vGroup = radioGroup(1067, 1015, kTopToBottom, m_vButtons, this);
    m_hGroup = radioGroup(1068, 1018, kLeftToRight, m_hButtons, this);
    // Button 0 exists only once radioGroup has filled the group; its caption later tells which way
    // round the captions are.
    m_firstV = qobject_cast<QRadioButton*>(m_vButtons->button(0));
    m_rotationEdit = AddNumberEdit(Field::Rotation, 1035);
    m_slider = AddTransparency(kTransparencyMaximum, &m_position);
    m_shadowBox = new QCheckBox(kShowShadowText, this);
    m_shadowBox->setObjectName(QStringLiteral("1026"));
    m_shadowButton = AddShadowButton();
    m_lock = new QCheckBox(QStringLiteral("Lock text"), this);
    m_lock->setObjectName(QStringLiteral("1050"));
    m_vertical = new QCheckBox(QStringLiteral("Place Vertically"), this);
    m_vertical->setObjectName(QStringLiteral("1021"));
    m_apply = AddApplyButton(1106);
    // Needs both groups and their buttons, so it comes after the radioGroup calls.
    ShowOpeningCaptions();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter Text:"), this));
    layout->addWidget(m_edit);
    auto* place = new QFormLayout;
    place->addRow(QStringLiteral("Left:"), WithUnit(m_leftEdit));
    place->addRow(QStringLiteral("Top:"), WithUnit(m_topEdit));
    place->addRow(QStringLiteral("Width:"), WithUnit(m_widthEdit));
    place->addRow(QStringLiteral("Height:"), WithUnit(m_heightEdit));
    layout->addLayout(place);
    layout->addWidget(m_vGroup);
    layout->addWidget(m_hGroup);
    auto* rotation = new QFormLayout;
    rotation->addRow(QStringLiteral("Rotation (Degree):"), m_rotationEdit);
    layout->addLayout(rotation);
    AddTransparencyRows(layout, m_slider, m_position);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_shadowBox, 1);
    shadowRow->addWidget(m_shadowButton);
    layout->addLayout(shadowRow);
    layout->addWidget(m_lock);
    layout->addWidget(m_vertical);
    layout->addWidget(m_apply, 0, Qt::AlignRight);
    layout->addStretch();

    // Every change of the text is one change of the element.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { NotifyPropertiesChanged(); });
    connect(m_vButtons, &QButtonGroup::idClicked, this, [this] { NotifyPropertiesChanged(); });
    connect(m_hButtons, &QButtonGroup::idClicked, this, [this] { NotifyPropertiesChanged(); });
    connect(m_shadowBox, &QCheckBox::clicked, this, [this] { NotifyPropertiesChanged(); });
    connect(m_shadowButton, &QPushButton::clicked, this, [this] { EditShadow(m_shadow); });
    connect(m_lock, &QCheckBox::clicked, this, [this] {
        EnableFields();
        NotifyPropertiesChanged();
    });
    connect(m_vertical, &QCheckBox::clicked, this, &CPropText::PlaceVerticallyClicked);
    // Shared by the slider and the apply button. The field is written first because
    // UpdateData(true) does not read the slider.
    const auto takeOpacity = [this] {
        m_opacity = TrackBar::OpacityForPosition(m_slider->value());
        NotifyPropertiesChanged();
    };
    connect(m_slider, &TrackBar::trackEnded, this, takeOpacity);
    connect(m_apply, &QPushButton::clicked, this, takeOpacity);
}

bool CPropText::UpdateData(bool save)
{
    if (save) {
        m_shadow.shadowOn = m_shadowBox->isChecked() ? 1 : 0;
        m_text = m_edit->toPlainText();
        // A bad rotation ends the save with the shadow state and text already stored, but
        // alignment, direction, lock, place and size unchanged.
        if (!ReadNumber(m_rotationEdit, m_rotation))
            return false;
        m_vAlign = m_vButtons->checkedId();
        m_hAlign = m_hButtons->checkedId();
        m_placeVertically = m_vertical->isChecked() ? 1 : 0;
        m_locked = m_lock->isChecked() ? 1 : 0;
        // Stops at the first number that fails, leaving the fields after it as they were.
        return ReadNumber(m_leftEdit, m_left) && ReadNumber(m_topEdit, m_top) &&
               ReadNumber(m_widthEdit, m_width) && ReadNumber(m_heightEdit, m_height);
    }
    // setPlainText sends textChanged, which would report a change the user did not make, so the
    // text widget has to be blocked while the fields are shown.
    const QSignalBlocker b1(m_edit), b2(m_shadowBox), b3(m_lock), b4(m_vertical);
    m_shadowBox->setChecked(m_shadow.shadowOn != 0);
    // Replacing the text resets the cursor and the undo history. As each keystroke is reported,
    // showing the same text again must not disturb the typing.
    if (m_edit->toPlainText() != m_text)
        m_edit->setPlainText(m_text);
    m_rotationEdit->ShowNumber(m_rotation);
    checkId(m_vButtons, m_vAlign);
    checkId(m_hButtons, m_hAlign);
    m_vertical->setChecked(m_placeVertically != 0);
    // The captions are set together with the check box, which keeps the two in step for
    // PlaceVerticallyClicked.
    if (m_placeVertically != 0)
        ShowCaptions(true);
    else
        ShowOpeningCaptions();
    m_lock->setChecked(m_locked != 0);
    m_leftEdit->ShowNumber(m_left);
    m_topEdit->ShowNumber(m_top);
    m_widthEdit->ShowNumber(m_width);
    m_heightEdit->ShowNumber(m_height);
    EnableFields();
    return true;
}

void CPropText::FillSlider()
{
    const QSignalBlocker block(m_slider);
    ShowOpacity(m_slider, m_position, m_opacity);
}

// Differs from ShowCaptions(false) only in the shorter title of the second group.
void CPropText::ShowOpeningCaptions()
{
    m_vGroup->setTitle(kVerticalAlign);
    m_hGroup->setTitle(kHorizontalAlignShort);
    setButtonTexts(m_vButtons, kTopToBottom);
    setButtonTexts(m_hButtons, kLeftToRight);
}

// Only titles and button texts change; ids and checked buttons stay. With m_vAlign at 0, the first
// group's checked button reads "Top" normally and "Left" when exchanged, and still saves 0.
void CPropText::ShowCaptions(bool exchanged)
{
    m_vGroup->setTitle(exchanged ? kHorizontalAlign : kVerticalAlign);
    m_hGroup->setTitle(exchanged ? kVerticalAlign : kHorizontalAlign);
    setButtonTexts(m_vButtons, exchanged ? kLeftToRight : kTopToBottom);
    setButtonTexts(m_hButtons, exchanged ? kTopToBottom : kLeftToRight);
}

void CPropText::PlaceVerticallyClicked()
{
    // Vertical text runs along the page's height, so what the first group
    // sets now lies across it.
    ShowCaptions(m_firstV->text() == kTop);
    NotifyPropertiesChanged();
}

// The lock covers place, size and rotation; the words, alignment, shadow and opacity can still be
// edited. It reads the box, so UpdateData must set that first.
void CPropText::EnableFields()
{
    const bool free = !m_lock->isChecked();
    for (NumberEdit* edit : {m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit, m_rotationEdit})
        edit->setEnabled(free);
}
