#pragma once

#include "dialogs/panel/FieldRules.h"

#include <QLineEdit>

// A number field of the properties pages. It tells when the user leaves it
// (the keyboard goes to another control of the program), not when a message
// box or another window takes the keyboard for a moment.
//
// A position or size field shows card units in its measuring unit. It keeps
// the card units it was last given, so a field left untouched reads back
// exactly that value even where the unit shows it rounded (a centimetre
// shows tenths, coarser than a card unit): changing one field never nudges
// the others.
class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberEdit(FieldRules::Field field, QWidget* parent = nullptr);

    FieldRules::Field Field() const { return m_field; }
    bool IsLength() const { return m_field != FieldRules::Field::Rotation; }
    // The unit a length is shown and typed in; whole numbers for the
    // rotation.
    MeasureUnit Unit() const { return IsLength() ? m_unit : MeasureUnit::HundredthInch; }
    void SetUnit(MeasureUnit unit) { m_unit = unit; }

    // Shows `text` unless it is shown already (the caret stays where it
    // is); the field counts as not typed into.
    void ShowText(const QString& text);
    // The field shows the number: card units in the field's unit for a
    // length, degrees for the rotation.
    void ShowNumber(int value);
    // Reads what the field holds as ShowNumber's value: the value shown
    // while the text is the one shown for it, else the text in the field's
    // unit. False when the text is not a number.
    bool ReadNumber(qint32& value) const;
    // The number the field's rules see (what is typed, filtered).
    int Value() const;

Q_SIGNALS:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    FieldRules::Field m_field;
    MeasureUnit m_unit = MeasureUnit::HundredthInch;
    // The value ShowNumber was last given and the text it showed for it.
    std::optional<qint32> m_shownValue;
    QString m_shownText;
};
