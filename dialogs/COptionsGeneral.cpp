/*
 * Builds a page of Qt controls and moves values between them and the page's public fields. The
 * constructor creates and wires the controls but shows no stored values; that waits for
 * UpdateData(false). UpdateData(true) goes the other way and is the one place where the page
 * writes its fields. EnableGridControls() ties the colour and size lists to the grid check box,
 * reached both by the box's signal and by a direct call at the end of loading.
 */
#include "dialogs/COptionsGeneral.h"

#include "dialogs/controls/CColorPickerCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// These texts are both what the list shows and what is stored: UpdateData copies the chosen text
// into m_gridSize and looks it up again by its beginning.
const QStringList kGridSizes = {QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("40"),
                                QStringLiteral("60"), QStringLiteral("100")};

} // namespace

COptionsGeneral::COptionsGeneral(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(kDialogId));
    auto* layout = new QVBoxLayout(this);

    auto* backgroundGroup = new QGroupBox(QStringLiteral("Background Color"), this);
    auto* backgroundLayout = new QVBoxLayout(backgroundGroup);
    m_background = new CColorPickerCombo(backgroundGroup);
    m_background->setObjectName(QStringLiteral("1063"));
    backgroundLayout->addWidget(m_background);
    auto* note = new QLabel(QStringLiteral("[To see background color, remove the background image, if any.]"),
                            backgroundGroup);
    note->setWordWrap(true);
    backgroundLayout->addWidget(note);
    layout->addWidget(backgroundGroup);

    m_gridShown = new QCheckBox(QStringLiteral("Display Grid"), this);
    m_gridShown->setObjectName(QStringLiteral("1059"));
    layout->addWidget(m_gridShown);

    auto* gridForm = new QFormLayout;
    m_gridColorList = new CColorPickerCombo(this);
    m_gridColorList->setObjectName(QStringLiteral("1062"));
    gridForm->addRow(QStringLiteral("Grid Color"), m_gridColorList);
    m_gridSizeList = new QComboBox(this);
    m_gridSizeList->setObjectName(QStringLiteral("1061"));
    m_gridSizeList->addItems(kGridSizes);
    gridForm->addRow(QStringLiteral("Grid Size"), m_gridSizeList);
    layout->addLayout(gridForm);

    auto* typeGroup = new QGroupBox(QStringLiteral("Grid Type"), this);
    auto* typeLayout = new QVBoxLayout(typeGroup);
    // Sharing typeGroup as parent makes the two radio buttons exclude each other, so checking one
    // clears the other.
    m_dotted = new QRadioButton(QStringLiteral("Dotted Grid"), typeGroup);
    m_dotted->setObjectName(QStringLiteral("1065"));
    m_solid = new QRadioButton(QStringLiteral("Solid Grid"), typeGroup);
    m_solid->setObjectName(QStringLiteral("1066"));
    typeLayout->addWidget(m_dotted);
    typeLayout->addWidget(m_solid);
    layout->addWidget(typeGroup);

    m_border = new QCheckBox(QStringLiteral("Display Inner Border"), this);
    m_border->setObjectName(QStringLiteral("1100"));
    layout->addWidget(m_border);
    auto* unitForm = new QFormLayout;
    // Each entry carries its enum number as item data, so UpdateData looks a unit up by value and
    // does not depend on its row.
    m_unitList = new QComboBox(this);
    m_unitList->setObjectName(QStringLiteral("MeasureUnit"));
    // In the order of MeasureUnit's values.
    for (const MeasureUnit unit : {MeasureUnit::Inch, MeasureUnit::Centimetre, MeasureUnit::HundredthInch})
        m_unitList->addItem(Measure::UnitTitle(unit), int(unit));
    m_unitList->setToolTip(QStringLiteral("The unit of the positions and sizes in the properties panel"));
    unitForm->addRow(QStringLiteral("Measurement Unit"), m_unitList);
    layout->addLayout(unitForm);
    m_spelling = new QCheckBox(QStringLiteral("Check Spelling While Typing"), this);
    m_spelling->setObjectName(QStringLiteral("CheckSpellingWhileTyping"));
    m_spelling->setToolTip(
        QStringLiteral("Underline words the dictionary does not know while you edit a text"));
    layout->addWidget(m_spelling);

    // A changed card is copied aside now and then, so that a crash or a
    // power cut loses little; the copy never touches the card's own file.
    auto* recoveryGroup = new QGroupBox(QStringLiteral("Recovery"), this);
    auto* recoveryLayout = new QFormLayout(recoveryGroup);
    m_autosave = new QSpinBox(recoveryGroup);
    m_autosave->setObjectName(QStringLiteral("autosaveMinutes"));
    m_autosave->setRange(0, kLongestAutosaveMinutes);
    m_autosave->setSuffix(QStringLiteral(" min"));
    // Qt shows this text instead of number and suffix when the box is at its minimum, so the range
    // has to start at 0 for "Never" to mean no copies.
    m_autosave->setSpecialValueText(QStringLiteral("Never"));
    m_autosave->setToolTip(
        QStringLiteral("A copy of every changed card is saved for recovery after a crash a few seconds "
                       "after you pause, and at least this often while you go on editing"));
    recoveryLayout->addRow(QStringLiteral("Save recovery copies every"), m_autosave);
    layout->addWidget(recoveryGroup);
    layout->addStretch();

    // The slot takes no argument and reads the check box itself, which lets UpdateData call it as
    // well.
    connect(m_gridShown, &QCheckBox::toggled, this, &COptionsGeneral::EnableGridControls);
}

void COptionsGeneral::UpdateData(bool save)
{
    if (save) {
        m_backgroundColor = m_background->Color();
        m_displayGrid = m_gridShown->isChecked();
        m_gridColor = m_gridColorList->Color();
        // With no entry chosen the size stays as it was.
        if (m_gridSizeList->currentIndex() >= 0)
            m_gridSize = m_gridSizeList->currentText();
        // Only the solid button is read; with neither button checked the type becomes 0, dotted.
        m_gridType = m_solid->isChecked() ? 1 : 0;
        m_innerBorder = m_border->isChecked();
        m_spellAsYouType = m_spelling->isChecked();
        m_autosaveMinutes = m_autosave->value();
        // As with the size, an empty selection keeps the old unit. A unit the list lacks therefore
        // survives being loaded and saved.
        if (m_unitList->currentIndex() >= 0)
            m_measureUnit = MeasureUnit(m_unitList->currentData().toInt());
        return;
    }
    // The blockers hold until the function returns, so filling the controls is not announced as if
    // the user had changed them. They also stop m_gridShown's toggled signal from reaching
    // EnableGridControls().
    const QSignalBlocker b1(m_background), b2(m_gridShown), b3(m_gridColorList), b4(m_gridSizeList),
        b5(m_dotted), b6(m_solid), b7(m_border), b8(m_spelling), b9(m_autosave),
        b10(m_unitList);
    m_background->SetColor(m_backgroundColor);
    m_gridShown->setChecked(m_displayGrid);
    m_gridColorList->SetColor(m_gridColor);
    // -1 means no entry. A stored "40" gives index 2, while "45" matches nothing, leaves the list
    // without a selection and is kept on saving.
    int size = -1;
    for (int i = 0; i < m_gridSizeList->count(); ++i) {
        // A prefix is enough and the first match wins: "10" selects "100", but "1" selects "12".
        // The empty check is needed because every text starts with an empty string, which would
        // select the first entry.
        if (!m_gridSize.isEmpty() && m_gridSizeList->itemText(i).startsWith(m_gridSize)) {
            size = i;
            break;
        }
    }
    m_gridSizeList->setCurrentIndex(size);
    // A type other than 0 shows as solid and is saved back as 1.
    m_dotted->setChecked(m_gridType == 0);
    m_solid->setChecked(m_gridType != 0);
    m_border->setChecked(m_innerBorder);
    m_spelling->setChecked(m_spellAsYouType);
    // The spin box limits the value to its range, so a stored 90 shows as 60 and is saved as 60.
    m_autosave->setValue(m_autosaveMinutes);
    m_unitList->setCurrentIndex(m_unitList->findData(int(m_measureUnit)));
    // Called directly because the toggled signal is blocked here; without it the two lists could
    // keep the enabled state of an earlier load.
    EnableGridControls();
}

// Disabling leaves the contents alone, so UpdateData(true) still reads the colour and size while
// the grid is off.
void COptionsGeneral::EnableGridControls()
{
    const bool on = m_gridShown->isChecked();
    m_gridColorList->setEnabled(on);
    m_gridSizeList->setEnabled(on);
}
