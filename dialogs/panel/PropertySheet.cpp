/*
 * Builds a dialog from a tab widget above a button box, passing OK and Cancel to QDialog and Apply
 * on as a signal.
 */
#include "dialogs/panel/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, bool withApply)
    : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (withApply)
        buttons |= QDialogButtonBox::Apply;
    auto* box = new QDialogButtonBox(buttons, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box returns null when Apply was not asked for. Applying leaves the sheet open.
    if (QPushButton* apply = box->button(QDialogButtonBox::Apply))
        connect(apply, &QPushButton::clicked, this, &PropertySheet::applied);
}

void PropertySheet::AddPage(QWidget* page, const QString& title)
{
    // addTab makes the tab widget the page's parent, so the page is deleted with the sheet.
    m_tabs->addTab(page, title);
}
