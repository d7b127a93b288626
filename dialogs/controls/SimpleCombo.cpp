#include "dialogs/controls/SimpleCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

SimpleCombo::SimpleCombo(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_list(new QListWidget(this))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_edit);

    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (SelectedText().isEmpty())
            return;
        TakeSelection();
        Q_EMIT selectionChanged();
    });
    // Typing shows the entry it names, without choosing it.
    connect(m_edit, &QLineEdit::textEdited, this, &SimpleCombo::SelectMatching);
    connect(qApp, &QApplication::focusChanged, this, &SimpleCombo::OnFocusChanged);
}

void SimpleCombo::SetItems(const QStringList& items)
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(items);
}

QString SimpleCombo::Text() const
{
    return m_edit->text();
}

void SimpleCombo::SetText(const QString& text)
{
    const QSignalBlocker block(m_edit);
    if (m_edit->text() != text)
        m_edit->setText(text);
    SelectMatching(text);
}

QString SimpleCombo::SelectedText() const
{
    const QList<QListWidgetItem*> items = m_list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void SimpleCombo::TakeSelection()
{
    const QString selected = SelectedText();
    if (!selected.isEmpty() && m_edit->text() != selected) {
        const QSignalBlocker block(m_edit);
        m_edit->setText(selected);
    }
}

bool SimpleCombo::HoldsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void SimpleCombo::SelectMatching(const QString& text)
{
    const QSignalBlocker block(m_list);
    const QList<QListWidgetItem*> found = m_list->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
        return;
    }
    m_list->setCurrentItem(found.first());
    m_list->scrollToItem(found.first());
}

void SimpleCombo::OnFocusChanged(QWidget* old, QWidget* now)
{
    const auto inside = [this](const QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // A window that takes the keyboard away (now is null) gives it back later.
    if (!now)
        return;
    if (inside(old) && !inside(now)) {
        m_edit->setModified(false);
        Q_EMIT focusLeft();
        return;
    }
    // What was typed counts once the field is left, also when Tab goes on
    // into the list of the same control (a click into the list without
    // typing first is the list's own choice).
    if (old == m_edit && now != m_edit && m_edit->isModified()) {
        m_edit->setModified(false);
        Q_EMIT focusLeft();
    }
}
