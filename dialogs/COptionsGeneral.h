#pragma once

#include "platform/MeasureUnit.h"

#include <QRgb>
#include <QString>
#include <QWidget>

class CColorPickerCombo;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// The page of the Options sheet: the section's background colour, the grid
// (shown or not, colour, size, dotted or solid), the dotted inner border,
// the unit lengths are shown in and whether misspelt words are marked while
// typing.
// The caller fills the fields, UpdateData(false) puts them into the
// controls, and after OK UpdateData(true) reads them back.
class COptionsGeneral : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1544;
    // Sizes below this would leave no room between the grid lines.
    static constexpr int kSmallestGridSize = 4;

    explicit COptionsGeneral(QWidget* parent = nullptr);

    QString Caption() const { return QStringLiteral("General"); }
    void UpdateData(bool save);

    // --- fields
    QRgb m_gridColor = 0xFF000000;
    QRgb m_backgroundColor = 0xFF000000;
    bool m_displayGrid = false;
    bool m_innerBorder = false;
    QString m_gridSize = QStringLiteral("40");
    int m_gridType = 0;           // 0 dotted, 1 solid
    bool m_spellAsYouType = true; // mark unknown words in the text editor
    MeasureUnit m_measureUnit = MeasureUnit::Inch;
    // Minutes between the recovery copies of a changed card; 0 makes none.
    int m_autosaveMinutes = 2;
    static constexpr int kLongestAutosaveMinutes = 60;

private:
    void EnableGridControls();

    CColorPickerCombo* m_background;
    QCheckBox* m_gridShown;
    CColorPickerCombo* m_gridColorList;
    QComboBox* m_gridSizeList;
    QRadioButton* m_dotted;
    QRadioButton* m_solid;
    QCheckBox* m_border;
    QCheckBox* m_spelling;
    QComboBox* m_unitList;
    QSpinBox* m_autosave;
};
