#pragma once

#include "dialogs/panel/FieldRules.h"

#include <QLineEdit>

// A number field of the properties pages. It tells when the user leaves it
// (the keyboard goes to another control of the program), not when a message
// box or another window takes the keyboard for a moment.
class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberEdit(FieldRules::Field field, QWidget* parent = nullptr);

    FieldRules::Field Field() const { return m_field; }
    // Shows `text` unless it is shown already (the caret stays where it
    // is); the field counts as not typed into.
    void ShowText(const QString& text);
    // The field shows the number.
    void ShowNumber(int value) { ShowText(QString::number(value)); }

Q_SIGNALS:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    FieldRules::Field m_field;
};
