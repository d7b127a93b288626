/*
 * Keeps a number and the text shown for it side by side, so that reading can tell an untouched
 * field from an edited one. ShowNumber stores the pair, and both readers return the stored value
 * while the text still matches.
 */
#include "dialogs/controls/NumberEdit.h"

#include <QFocusEvent>

NumberEdit::NumberEdit(FieldRules::Field field, QWidget* parent) : QLineEdit(parent), m_field(field) {}

void NumberEdit::ShowText(const QString& text)
{
    if (this->text() != text)
        setText(text);
    // Needed even when the text is unchanged, since setText is skipped then and would not reset
    // the flag.
    setModified(false);
}

void NumberEdit::ShowNumber(int value)
{
    const QString text = IsLength() ? Measure::Format(value, m_unit) : QString::number(value);
    ShowText(text);
    m_shownValue = value;
    m_shownText = text;
}

bool NumberEdit::ReadNumber(qint32& value) const
{
    // The match is by text, so typing something and then restoring the old text also gives back
    // the stored value.
    if (m_shownValue && text() == m_shownText) {
        value = *m_shownValue;
        return true;
    }
    if (!IsLength())
        return FieldRules::ReadWholeNumber(text(), value);
    const std::optional<int> v = Measure::Parse(text(), m_unit);
    if (!v)
        return false;
    value = *v;
    return true;
}

int NumberEdit::Value() const
{
    qint32 held = 0;
    if (m_shownValue && text() == m_shownText && ReadNumber(held))
        return held;
    return IsLength() ? FieldRules::LengthOf(FieldRules::Filtered(text(), m_unit), m_unit)
                      : FieldRules::ValueOf(FieldRules::Filtered(text()));
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A switch to another window or an open menu is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Q_EMIT left();
}
