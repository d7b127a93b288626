#include "dialogs/BusyDialog.h"

#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BusyDialog::BusyDialog(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Strings::kAppTitle);
    setObjectName(QStringLiteral("BusyDialog"));
    auto* column = new QVBoxLayout(this);
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("BusyCancel"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &BusyDialog::reject);
    setMinimumWidth(kMinimumWidth);
    // Nothing else of the program answers while the work runs.
    setWindowModality(Qt::ApplicationModal);
}

QString BusyDialog::Text() const
{
    return m_text->text();
}

void BusyDialog::reject()
{
    // The window stays until the work has stopped, which it does at its
    // next look at the flag.
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_text->setText(QStringLiteral("Cancelling..."));
    m_cancel->setEnabled(false);
    Q_EMIT cancelled();
}
