/*
 * Shows and reads back an element's place, size, rotation and lock, and turns the place and size
 * into a card rectangle. UpdateData carries values both ways between fields and widgets, and the
 * lock box decides whether the number fields can be edited. The picture size text is only shown,
 * never read back.
 */
#include "dialogs/panel/CPropShapeGeneral.h"

#include "dialogs/controls/NumberEdit.h"
#include "document/CQuindleDoc.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using FieldRules::Field;

QString CPropShapeGeneral::PictureSizeText(int width, int height)
{
    return QStringLiteral("Actual Size: %1 x %2 Pixels").arg(width).arg(height);
}

// Left and top count from the page corner, so the margin is added to reach the card's frame. Right
// and bottom build on the shifted values, which keeps the size: left 10 and width 50 give edges 50
// apart whatever the margin. Rotation is not applied.
CardRect CPropShapeGeneral::CardRectangle() const
{
    const int left = m_left + CQuindleDoc::kPageMargin;
    const int top = m_top + CQuindleDoc::kPageMargin;
    return CardRect(left, top, left + m_width, top + m_height);
}

CPropShapeGeneral::CPropShapeGeneral(QWidget* parent) : PanelPage(kDialogId, parent)
{
    m_lock = new QCheckBox(QStringLiteral("Lock Shape"), this);
    m_lock->setObjectName(QStringLiteral("1100"));
    m_leftEdit = AddNumberEdit(Field::Position, 1107);
    m_topEdit = AddNumberEdit(Field::Position, 1101);
    m_widthEdit = AddNumberEdit(Field::Size, 1108);
    m_heightEdit = AddNumberEdit(Field::Size, 1109);
    m_rotationEdit = AddNumberEdit(Field::Rotation, 1110);
    m_sizeText = new QLabel(this);
    m_sizeText->setObjectName(QStringLiteral("1194"));
    m_sizeText->setWordWrap(true);
    // Kept for its place on the page; halving is done with the mouse.
    m_half = new QPushButton(QStringLiteral("Resize to 50%"), this);
    m_half->setObjectName(QStringLiteral("1149"));
    m_half->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Left:"), WithUnit(m_leftEdit));
    form->addRow(QStringLiteral("Top:"), WithUnit(m_topEdit));
    form->addRow(QStringLiteral("Width:"), WithUnit(m_widthEdit));
    form->addRow(QStringLiteral("Height:"), WithUnit(m_heightEdit));
    form->addRow(QStringLiteral("Rotation (Degree): "), m_rotationEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lock);
    layout->addLayout(form);
    layout->addWidget(m_sizeText);
    layout->addWidget(m_half);
    layout->addStretch();
    // The page opens on "Lock Shape".
    setTabOrder(m_lock, m_leftEdit);

    connect(m_lock, &QCheckBox::clicked, this, [this] {
        EnableFields();
        NotifyPropertiesChanged();
    });
}

bool CPropShapeGeneral::UpdateData(bool save)
{
    if (save) {
        m_locked = m_lock->isChecked() ? 1 : 0;
        // Reading stops at the first number that fails. If Top is bad, rotation and left are
        // already stored, while width and height keep their old values; m_locked is stored in
        // either case.
        return ReadNumber(m_rotationEdit, m_rotation) && ReadNumber(m_leftEdit, m_left) &&
               ReadNumber(m_topEdit, m_top) && ReadNumber(m_widthEdit, m_width) &&
               ReadNumber(m_heightEdit, m_height);
    }
    const QSignalBlocker block(m_lock);
    m_lock->setChecked(m_locked != 0);
    m_rotationEdit->ShowNumber(m_rotation);
    m_leftEdit->ShowNumber(m_left);
    m_topEdit->ShowNumber(m_top);
    ShowSize();
    m_sizeText->setText(m_pictureSize);
    // Must come after setChecked, since the box decides and not m_locked.
    EnableFields();
    return true;
}

void CPropShapeGeneral::ShowSize()
{
    m_widthEdit->ShowNumber(m_width);
    m_heightEdit->ShowNumber(m_height);
}

// Reading the box lets a click take effect before any save. The box itself stays enabled, so the
// lock can be undone.
void CPropShapeGeneral::EnableFields()
{
    const bool free = !m_lock->isChecked();
    for (NumberEdit* edit : {m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit, m_rotationEdit})
        edit->setEnabled(free);
}
