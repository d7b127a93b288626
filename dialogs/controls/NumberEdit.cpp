#include "dialogs/controls/NumberEdit.h"

#include <QFocusEvent>

NumberEdit::NumberEdit(FieldRules::Field field, QWidget* parent) : QLineEdit(parent), m_field(field) {}

void NumberEdit::ShowText(const QString& text)
{
    if (this->text() != text)
        setText(text);
    setModified(false);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Q_EMIT left();
}
