/*
 * Shows two radio buttons and one button that accepts the dialog; Choice() turns the checked radio
 * button into a number. The choice means something only after the dialog was accepted, because
 * cancelling does not reset the buttons.
 */
#include "dialogs/CPrintWays.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CPrintWays::CPrintWays(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("336"));
    setWindowTitle(QStringLiteral("How to Print"));

    auto* group = new QGroupBox(QStringLiteral("There are 2 ways you can print"), this);
    m_printHere = new QRadioButton(QStringLiteral("Print from this software"), group);
    m_printHere->setObjectName(QStringLiteral("1195"));
    // Checked from the start, so continuing at once gives PrintHere.
    m_printHere->setChecked(true);
    m_export = new QRadioButton(QStringLiteral("Export as PDF or Image file and print from it"), group);
    m_export->setObjectName(QStringLiteral("1142"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_printHere);
    groupLayout->addWidget(m_export);

    auto* proceed = new QPushButton(QStringLiteral("Continue>>"), this);
    proceed->setObjectName(QStringLiteral("1"));
    // Makes Enter continue with the checked way.
    proceed->setDefault(true);
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// Testing one button is enough: the two share a parent and so exclude each other.
int CPrintWays::Choice() const
{
    return m_printHere->isChecked() ? PrintHere : ExportFile;
}
