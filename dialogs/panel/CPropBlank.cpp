/*
 * Builds a static page of tips: a heading and a block of text, two coloured labels in one group
 * box. It reads nothing from an element and sends no changes.
 */
#include "dialogs/panel/CPropBlank.h"

#include "dialogs/controls/CLabel.h"

#include <QGroupBox>
#include <QVBoxLayout>

QString CPropBlank::Title()
{
    return QStringLiteral("Properties");
}

QString CPropBlank::TipsText()
{
    // All the tips go into one label, so the text brings its own line breaks and blank lines.
    return QStringLiteral(
        "\n 1. To change a text - double click on it\n\n 2. To delete an item - click on it and "
        "hit delete key\n\n 3. To resize an item - click and drag the black dots\n\n 4. To add "
        "more text or objects - Go to Insert menu\n\n 5. For detailed help - Go to HELP menu");
}

CPropBlank::CPropBlank(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(kDialogId));

    auto* group = new QGroupBox(QStringLiteral("Tips"), this);

    m_heading = new CLabel(QStringLiteral(" What you can do: "), group);
    m_heading->setObjectName(QString::number(kHeading));
    m_heading->SetTextColor(QColor(255, 64, 0)).SetFontBold(true).SetFontSize(10).SetBkColor(Qt::white);
    m_heading->SetAlign(CLabel::Align::LeftNoWrap).SetCenterImage(true);

    m_tips = new CLabel(TipsText(), group);
    m_tips->setObjectName(QString::number(kTips));
    m_tips->SetTextColor(QColor(0, 128, 255)).SetFontSize(9).SetBkColor(Qt::white);
    m_tips->SetAlign(CLabel::Align::Left);
    // Together with the stretch of 1 given below, this lets the tips take the height the heading
    // leaves, so the heading stays at the top of the box.
    m_tips->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* inner = new QVBoxLayout(group);
    inner->setSpacing(0);
    inner->addWidget(m_heading);
    inner->addWidget(m_tips, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}
