#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

// A list that is always open, with an edit field above it: choosing an
// entry writes it into the field, and any other text can be typed there.
// The font page's three lists are made of it.
class SimpleCombo : public QWidget
{
    Q_OBJECT

public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    QListWidget* List() const { return m_list; }

    void SetItems(const QStringList& items);
    QString Text() const;
    // Shows `text` in the field and selects the entry that reads the same
    // (none when there is none). Reports nothing.
    void SetText(const QString& text);
    // The text of the selected entry; empty when none is selected.
    QString SelectedText() const;
    // Writes the selected entry into the field.
    void TakeSelection();
    // True while the keyboard is in the field or the list.
    bool HoldsFocus() const;

Q_SIGNALS:
    // The user chose another entry in the list.
    void selectionChanged();
    // The keyboard went from the control to another one, or from the field,
    // typed into, to the list below it.
    void focusLeft();

private:
    void SelectMatching(const QString& text);
    void OnFocusChanged(QWidget* old, QWidget* now);

    QLineEdit* m_edit;
    QListWidget* m_list;
};
