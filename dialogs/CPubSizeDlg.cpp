/*
 * Lets the user pick a new fold type and sheet, starting from the card's present layout.
 * CardLayoutControls supplies the controls and reads them, while this class arranges them,
 * confirms a change that deletes pages and keeps the result. m_foldType and m_sheet are filled
 * only when OK goes through.
 */
#include "dialogs/CPubSizeDlg.h"

#include "dialogs/CardLayoutControls.h"
#include "document/CardLayout.h"
#include "platform/Prompt.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

const QString CPubSizeDlg::kToPostcardQuestion = QStringLiteral(
    "You are converting from a folded card to No-Fold card.\nThe Inside-1 & Inside-2 pages will be "
    "deleted.\nDo you want to continue?");

CPubSizeDlg::CPubSizeDlg(int sectionWidth, int sectionHeight, int foldType, QWidget* parent)
    : QDialog(parent), m_cardFold(foldType)
{
    setObjectName(QStringLiteral("321"));
    setWindowTitle(QStringLiteral("Change Size and Fold Type"));

    m_layout = new CardLayoutControls(CardLayoutControls::Dialog::Size, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_layout->SheetGroup());
    layout->addWidget(m_layout->FoldGroup());
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPubSizeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_layout->SelectSheet(CardLayoutControls::kCustomSheet);
    m_layout->SetUnitCm(false);
    m_layout->SetCustomFields(QStringLiteral("8.5"), QStringLiteral("11"));
    // The card's own sheet, worked out again from its sections.
    const QSize sheet = CardLayout::SheetSizeFromSection(foldType, sectionWidth, sectionHeight);
    // The sheet was worked out for this same fold type, so the two have to be set as a pair.
    m_layout->SelectFold(foldType);
    m_layout->SetCustomSheet(sheet);
    m_layout->UpdateSizeTexts();
}

// The sheet is checked before the question, so nobody confirms deleting pages for a sheet that is
// then refused.
void CPubSizeDlg::accept()
{
    if (!m_layout->CheckSheet())
        return;
    const int fold = m_layout->SelectedFold();
    // Asks only when a folded card becomes a postcard. Postcard to postcard, or one folded type to
    // another, goes straight on.
    if (!m_layoutLost && m_cardFold != FoldPostcard && fold == FoldPostcard &&
        Prompt::ask(kToPostcardQuestion, Prompt::Buttons::YesNo, Prompt::Icon::Warning) !=
            Prompt::Answer::Yes)
        return;
    m_foldType = fold;
    m_sheet = m_layout->ReadSheet();
    QDialog::accept();
}
