/*
 * Shows a straight line's values and takes the user's changes to them. The page's fields stand
 * between controls and element: UpdateData(true) reads controls into them, UpdateData(false) shows
 * them again, and the sheet copies them to and from the element. Colour and opacity are not read
 * by UpdateData(true), so their handlers store them before calling NotifyPropertiesChanged. The
 * four edges may be out of order while one is being typed; OrderEdges and EdgeFinished put them
 * right afterwards.
 */
#include "dialogs/panel/CPropLine.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/NumberEdit.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using FieldRules::Field;

namespace {

// One row of the button table. The direction itself is not stored in it, being the row's index.
struct DirectionButton
{
    int id;
    const char* text;
};
// In the order of the line's directions 0 to 3.
constexpr DirectionButton kDirections[] = {{1032, "Horizontal [---]"},
                                           {1033, "Vertical [|]"},
                                           {1034, "Diagonal Up [/]"},
                                           {1021, "Diagonal Dn [\\]"}};

} // namespace

CPropLine::CPropLine(QWidget* parent) : PanelPage(kDialogId, parent)
{
    m_colorButton = new ColorButton(this, kDefaultColor);
    m_colorButton->setObjectName(QStringLiteral("1149"));
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("1029"));
    m_width->setMaximumWidth(50);
    m_widthStep = new UpDownControl(this);
    m_widthStep->setObjectName(QStringLiteral("1030"));
    m_dash = new QComboBox(this);
    m_dash->setObjectName(QStringLiteral("1031"));
    m_dash->addItems(DashStyleNames());

    auto* directionBox = new QGroupBox(this);
    auto* directionLayout = new QVBoxLayout(directionBox);
    m_directions = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kDirections[i].text), directionBox);
        radio->setObjectName(QString::number(kDirections[i].id));
        // The index becomes the button's id in the group, so checkedId gives the line's direction
        // directly: "Diagonal Up" is row 2 and direction 2.
        m_directions->addButton(radio, i);
        directionLayout->addWidget(radio);
    }

    m_leftEdit = AddNumberEdit(Field::LineLeft, 1051);
    m_topEdit = AddNumberEdit(Field::LineOther, 1052);
    m_rightEdit = AddNumberEdit(Field::LineOther, 1053);
    m_bottomEdit = AddNumberEdit(Field::LineOther, 1054);
    m_lock = new QCheckBox(QStringLiteral("Lock shape"), this);
    m_lock->setObjectName(QStringLiteral("1055"));
    m_slider = AddTransparency(kTransparencyMaximum, &m_position);
    m_shadowBox = new QCheckBox(QStringLiteral("Show Shadows"), this);
    m_shadowBox->setObjectName(QStringLiteral("1026"));
    m_shadowButton = AddShadowButton();
    m_apply = AddApplyButton(1105);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Line color:"), m_colorButton);
    auto* widthRow = new QHBoxLayout;
    widthRow->setSpacing(0);
    widthRow->addWidget(m_width);
    widthRow->addWidget(m_widthStep);
    widthRow->addStretch();
    form->addRow(QStringLiteral("Line width:"), widthRow);
    form->addRow(QStringLiteral("Line style:"), m_dash);

    auto* edges = new QGridLayout;
    const struct
    {
        const char* label;
        NumberEdit* edit;
    } edgeRows[] = {
        {"Left", m_leftEdit}, {"Top", m_topEdit}, {"Right", m_rightEdit}, {"Bottom", m_bottomEdit}};
    for (int i = 0; i < 4; ++i) {
        // Two pairs of label and field share a row. For Bottom, i = 3 gives row 3 / 2 = 1, the
        // label in column (3 % 2) * 2 = 2 and the field in column 3.
        edges->addWidget(new QLabel(QString::fromLatin1(edgeRows[i].label), this), i / 2, (i % 2) * 2);
        edges->addLayout(WithUnit(edgeRows[i].edit), i / 2, (i % 2) * 2 + 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(directionBox);
    layout->addLayout(edges);
    layout->addWidget(m_lock);
    AddTransparencyRows(layout, m_slider, m_position);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_shadowBox, 1);
    shadowRow->addWidget(m_shadowButton);
    layout->addLayout(shadowRow);
    layout->addWidget(m_apply, 0, Qt::AlignRight);
    layout->addStretch();

    connect(m_colorButton, &ColorButton::colorChosen, this, [this](qint32 ref) {
        // kDefaultChosen is a mark and not a colour, so it is caught before the conversion from a
        // colour reference.
        const QRgb color = ref == ColorButton::kDefaultChosen ? m_colorButton->DefaultColor()
                                                              : Colors::fromColorRef(ColorRef(ref));
        // The colour must be stored before the notification, because UpdateData(true) does not
        // fetch it from the button. An alpha of 255 keeps it opaque; transparency is held apart,
        // in m_opacity.
        m_lineColor = Colors::withAlpha(color, 255);
        NotifyPropertiesChanged();
    });
    connect(m_widthStep, &UpDownControl::stepped, this, &CPropLine::StepWidth);
    // activated and clicked come from the user's actions and not from setCurrentIndex or
    // setChecked, so filling the page does not report a change.
    connect(m_dash, &QComboBox::activated, this, [this] { NotifyPropertiesChanged(); });
    connect(m_directions, &QButtonGroup::idClicked, this, [this] { NotifyPropertiesChanged(); });
    connect(m_lock, &QCheckBox::clicked, this, [this] {
        EnableFields();
        NotifyPropertiesChanged();
    });
    connect(m_shadowBox, &QCheckBox::clicked, this, [this] { NotifyPropertiesChanged(); });
    connect(m_shadowButton, &QPushButton::clicked, this, [this] { EditShadow(m_shadow); });
    // The slider's position reaches m_opacity only at the end of a drag or on Apply. Any other
    // change made on the page in between goes out with the opacity stored before.
    const auto takeOpacity = [this] {
        m_opacity = TrackBar::OpacityForPosition(m_slider->value());
        NotifyPropertiesChanged();
    };
    connect(m_slider, &TrackBar::trackEnded, this, takeOpacity);
    connect(m_apply, &QPushButton::clicked, this, takeOpacity);
    for (NumberEdit* edge : {m_leftEdit, m_topEdit, m_rightEdit, m_bottomEdit}) {
        connect(edge, &NumberEdit::left, this, &CPropLine::EdgeFinished);
        connect(edge, &QLineEdit::returnPressed, this, &CPropLine::EdgeFinished);
    }
}

// Focus alone decides, whether or not the text was edited. The sheet asks this before it orders
// the edges.
bool CPropLine::IsTypingAnEdge() const
{
    const NumberEdit* const edges[] = {m_leftEdit, m_topEdit, m_rightEdit, m_bottomEdit};
    return std::any_of(std::begin(edges), std::end(edges),
                       [](const NumberEdit* edge) { return edge->hasFocus(); });
}

// Each axis is ordered by itself, and only in the page's values: left 400 and right 4 become 4 and
// 400, while the direction and the text in the controls stay as they are.
void CPropLine::OrderEdges()
{
    if (m_left > m_right)
        std::swap(m_left, m_right);
    if (m_top > m_bottom)
        std::swap(m_top, m_bottom);
}

void CPropLine::EdgeFinished()
{
    // The line already lies in order (it is given its edges so); only what
    // the page shows changes. Fields that do not hold a number are left to
    // their own rules.
    if (!IsLive())
        return;
    // The numbers go into local variables first, so one unreadable field leaves all four stored
    // edges untouched.
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    if (!m_leftEdit->ReadNumber(left) || !m_topEdit->ReadNumber(top) || !m_rightEdit->ReadNumber(right) ||
        !m_bottomEdit->ReadNumber(bottom))
        return;
    // Equal edges count as ordered: a vertical line may have 10 both as left and as right.
    if (left <= right && top <= bottom)
        return;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    OrderEdges();
    m_leftEdit->ShowNumber(m_left);
    m_topEdit->ShowNumber(m_top);
    m_rightEdit->ShowNumber(m_right);
    m_bottomEdit->ShowNumber(m_bottom);
}

// Saving stops at the first field that cannot be read, and what was taken before it stays: a bad
// top edge returns false with shadow, width and lock already stored, but style and direction still
// the old ones. The slider takes no part in either direction; FillSlider shows it.
bool CPropLine::UpdateData(bool save)
{
    if (save) {
        m_shadow.shadowOn = m_shadowBox->isChecked() ? 1 : 0;
        if (!ReadLineWidth(m_width, m_lineWidth))
            return false;
        m_locked = m_lock->isChecked() ? 1 : 0;
        if (!ReadNumber(m_leftEdit, m_left) || !ReadNumber(m_topEdit, m_top) ||
            !ReadNumber(m_rightEdit, m_right) || !ReadNumber(m_bottomEdit, m_bottom))
            return false;
        m_lineStyle = m_dash->currentIndex();
        // checkedId is -1 when no button is checked.
        m_direction = m_directions->checkedId();
        return true;
    }
    // Filling these controls must not look like input, so their signals are held back until the
    // function returns.
    const QSignalBlocker b1(m_shadowBox), b2(m_width), b3(m_lock), b4(m_dash);
    m_shadowBox->setChecked(m_shadow.shadowOn != 0);
    // setText would move the cursor to the end, so the text is replaced only when it differs. The
    // sheet shows the values again after each change it writes, even while the user is still
    // typing here.
    if (m_width->text() != QString::number(m_lineWidth))
        m_width->setText(QString::number(m_lineWidth));
    m_lock->setChecked(m_locked != 0);
    m_leftEdit->ShowNumber(m_left);
    m_topEdit->ShowNumber(m_top);
    m_rightEdit->ShowNumber(m_right);
    m_bottomEdit->ShowNumber(m_bottom);
    // A style outside the list selects nothing instead of a wrong entry.
    m_dash->setCurrentIndex(m_lineStyle >= 0 && m_lineStyle < m_dash->count() ? m_lineStyle : -1);
    // A direction the page does not know leaves every button clear.
    m_directions->setExclusive(false);
    // An exclusive group does not let its checked button be cleared, so this loop works only while
    // exclusivity is off.
    for (QAbstractButton* b : m_directions->buttons())
        b->setChecked(m_directions->id(b) == m_direction);
    m_directions->setExclusive(true);
    m_colorButton->SetColor(m_lineColor);
    // EnableFields goes by the lock box and not by m_locked, so the box must have been set before.
    EnableFields();
    return true;
}

void CPropLine::FillSlider()
{
    const QSignalBlocker block(m_slider);
    ShowOpacity(m_slider, m_position, m_opacity);
}

void CPropLine::AfterFieldRule(NumberEdit* edit)
{
    // A line of four equal numbers would be a single point.
    const int left = m_leftEdit->Value();
    for (const NumberEdit* other : {m_topEdit, m_rightEdit, m_bottomEdit}) {
        if (other->Value() != left)
            return;
    }
    Prompt::message(kSameValuesText);
    // All four values are equal here, so moving the field just checked is enough: with 100 in
    // each, it becomes 105.
    edit->setText(Measure::Format(left + 5, edit->Unit()));
    // setText clears the modified flag; setting it again lets the new number count as an edit.
    edit->setModified(true);
}

void CPropLine::StepWidth(int delta)
{
    // The step counts from the number in the field where there is one, since the text may be newer
    // than m_lineWidth.
    qint32 width = m_lineWidth;
    FieldRules::ReadWholeNumber(m_width->text(), width);
    // Clamping after the addition keeps a step at either limit on that limit, and brings a typed
    // number from outside the range back into it.
    width = std::clamp(width + delta, kThinnest, kWidest);
    m_width->setText(QString::number(width));
    NotifyPropertiesChanged();
}

// The lock closes only the four edge fields. Colour, width, style and the lock box itself stay
// open, so the line can be unlocked again.
void CPropLine::EnableFields()
{
    const bool free = !m_lock->isChecked();
    for (NumberEdit* edit : {m_leftEdit, m_topEdit, m_rightEdit, m_bottomEdit})
        edit->setEnabled(free);
}
