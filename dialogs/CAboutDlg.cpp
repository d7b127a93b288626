/*
 * Builds the whole about box in its constructor: logo on the left, texts in the middle, OK button
 * on the right. The texts that have accessors come from plainLabel, which gives them a shared look
 * and a numeric object name; the constructor then styles the product name and the link. The dialog
 * keeps no other state and closes through accept.
 */
#include "dialogs/CAboutDlg.h"

#include "dialogs/controls/CLabel.h"
#include "platform/ProgramInfo.h"
#include "platform/Settings.h"
#include "resources/Resources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Names the label after its id in decimal, so findChild can look it up by that text, such as
// "1088" for the product name.
CLabel* plainLabel(const QString& text, QWidget* parent, int id)
{
    auto* label = new CLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->SetTransparent(true);
    label->SetAlign(CLabel::Align::LeftNoWrap);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QStringLiteral("About Mirthel"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QString::number(kLogo));
    logo->setPixmap(Resources::Bitmap(Resources::kLogo));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_product = plainLabel(QStringLiteral("Mirthel"), this, kProductName);
    m_product->SetTextColor(Qt::black).SetFontBold(true).SetFontSize(11);

    auto* version = new QLabel(QStringLiteral("Version ") + ProgramInfo::kVersion, this);

    m_rights =
        plainLabel(QStringLiteral("Copyright \u00A9 Quenlow Systems.\nAll rights reserved."), this, kRights);

    // Read once, so the address shown and the address the link opens are the same.
    const QString site = Settings::WebSiteAddress();
    m_link = plainLabel(site, this, kWebLink);
    m_link->SetTextColor(QColor(0, 0, 255))
        .SetFontUnderline(true)
        .SetFontSize(9)
        .SetLink(true, false)
        .SetLinkAddress(site)
        .SetLinkCursor(Resources::HandCursor());

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_product);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(m_rights);
    texts->addSpacing(4);
    texts->addWidget(m_link);
    // The stretch takes spare height, keeping the texts together at the top.
    texts->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(logo);
    layout->addSpacing(12);
    layout->addLayout(texts, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
