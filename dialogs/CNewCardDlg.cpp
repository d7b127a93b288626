/*
 * Runs the choice of template, fold and sheet that starts a new card. fillTemplates reads the
 * entries into m_entries and the list, selectedEntry maps the current row back to an entry, and
 * selectionChanged shows that entry's preview and layout. Layouts chosen by hand are kept in
 * m_userChoice, so that the "none" row can bring them back after a template has shown its own.
 * accept checks the sheet and the template before it stores the fold and sheet for the caller,
 * while the template path follows the selection all along.
 */
#include "dialogs/CNewCardDlg.h"

#include "dialogs/controls/CLabel.h"
#include "dialogs/controls/PreviewGroup.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "platform/FileError.h"
#include "platform/PictureFile.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"
#include "resources/Resources.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QPoint kTemplatePreviewOffset(8, 15);
constexpr QSize kTemplatePreviewSize(240, 300);

} // namespace

const QString CNewCardDlg::kNoTemplatesText =
    QStringLiteral("No supported templates are found in this folder or this folder does not exists:");
const QString CNewCardDlg::kSelectToDeleteText =
    QStringLiteral("If you want to delete a template, please select one from the list of templates.");
const QString CNewCardDlg::kCreateTemplateText = QStringLiteral(
    "To Create a new custom template, just start creating a new card and save it as a template,\n "
    "from menu: File ->Save as Template");
// The leading blank keeps it at the top of the list.
const QString CNewCardDlg::kNone = QStringLiteral(" -None-");

QString CNewCardDlg::DeleteQuestion(const QString& name)
{
    return QStringLiteral("Are you sure you want to delete this template '") + name + QStringLiteral("' ?");
}

QString CNewCardDlg::ShippedTemplateText(const QString& name)
{
    return QStringLiteral("The template '%1' comes with Quenlow Mirthel and cannot be deleted.\n"
                          "Templates you save yourself can be deleted here.")
        .arg(name);
}

CNewCardDlg::CNewCardDlg(QWidget* parent)
    : CNewCardDlg(TemplateLibrary::UserFolder(), TemplateLibrary::ShippedFolder(), parent)
{
}

CNewCardDlg::CNewCardDlg(const QString& userFolder, const QString& shippedFolder, QWidget* parent)
    : QDialog(parent), m_userFolder(userFolder), m_shippedFolder(shippedFolder)
{
    setObjectName(QStringLiteral("301"));
    setWindowTitle(QStringLiteral("New Card Templates"));

    auto* steps = new QLabel(
        QStringLiteral("Simple Steps: 1. Select Card Template  2. Choose Fold Type  3. Select Paper Size"),
        this);
    QFont bold = steps->font();
    bold.setBold(true);
    steps->setFont(bold);

    auto* templateGroup = new QGroupBox(QStringLiteral("1. Select Card Template:"), this);
    m_templates = new QListWidget(templateGroup);
    m_templates->setObjectName(QStringLiteral("1127"));
    m_templates->setMinimumWidth(170);
    m_preview = new PreviewGroup(QStringLiteral("Preview"), kTemplatePreviewOffset, PreviewGroup::Fit::Half,
                                 templateGroup);
    m_preview->setObjectName(QStringLiteral("1128"));
    m_preview->setMinimumSize(kTemplatePreviewSize);
    auto* deleteButton = new QPushButton(QStringLiteral("Delete Template"), templateGroup);
    deleteButton->setObjectName(QStringLiteral("1199"));
    auto* createButton = new QPushButton(QStringLiteral("Create Template"), templateGroup);
    createButton->setObjectName(QStringLiteral("1205"));
    // An old button nobody needs any more; kept hidden under its number.
    auto* toImage = new QPushButton(QStringLiteral("Templates->Image"), templateGroup);
    toImage->setObjectName(QStringLiteral("1149"));
    toImage->hide();
    auto* templateLayout = new QGridLayout(templateGroup);
    templateLayout->addWidget(m_templates, 0, 0);
    templateLayout->addWidget(m_preview, 0, 1);
    auto* templateButtons = new QHBoxLayout;
    templateButtons->addWidget(deleteButton);
    templateButtons->addWidget(createButton);
    templateButtons->addStretch();
    templateLayout->addLayout(templateButtons, 1, 0, 1, 2);

    m_layout = new CardLayoutControls(CardLayoutControls::Dialog::NewCard, this);

    auto* tourCaption = new QLabel(QStringLiteral("Click here for video tour:"), this);
    auto* tour = new CLabel(QStringLiteral("Video tour"), this);
    tour->setObjectName(QStringLiteral("1136"));
    tour->SetTextColor(QColor(0, 0, 255))
        .SetFontUnderline(true)
        .SetFontSize(9)
        .SetLinkAddress(Settings::VideoTourAddress())
        .SetLink(true, false)
        .SetLinkCursor(Resources::HandCursor());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tourCaption);
    bottom->addWidget(tour);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(m_layout->FoldGroup());
    right->addWidget(m_layout->SheetGroup());
    auto* columns = new QHBoxLayout;
    columns->addWidget(templateGroup, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps);
    layout->addLayout(columns);
    layout->addLayout(bottom);

    connect(m_templates, &QListWidget::currentRowChanged, this, &CNewCardDlg::selectionChanged);
    // A double click goes through the same checks as OK, so it can also leave the dialog open.
    connect(m_templates, &QListWidget::itemDoubleClicked, this, &CNewCardDlg::accept);
    connect(deleteButton, &QPushButton::clicked, this, &CNewCardDlg::deleteTemplate);
    connect(createButton, &QPushButton::clicked, this,
            [] { Prompt::message(kCreateTemplateText, Prompt::Icon::Information); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewCardDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The layout of a card without a template; the first template then
    // shows its own.
    m_layout->SelectSheet(CardLayoutControls::kCustomSheet);
    m_layout->SetUnitCm(false);
    m_layout->SetCustomFields(QStringLiteral("8.5"), QStringLiteral("11"));
    m_layout->SelectFold(FoldQuarterSide);
    m_layout->UpdateSizeTexts();
    // Has to be set before a row is selected below: with no templates, row 0 becomes current and
    // selectionChanged restores this choice.
    m_userChoice = m_layout->CurrentChoice();
    // The whole layout is recorded, not just the part that changed. If a template is showing and
    // the user changes its fold, the template's sheet goes into m_userChoice along with the new
    // fold.
    connect(m_layout, &CardLayoutControls::ChangedByUser, this,
            [this] { m_userChoice = m_layout->CurrentChoice(); });

    fillTemplates();
    // Row 0 is the "none" entry, so the first template is row 1. The list's signal is already
    // connected, and this call therefore also loads the preview and the layout.
    m_templates->setCurrentRow(m_entries.isEmpty() ? 0 : 1);
    if (m_entries.isEmpty()) {
        // The message names one folder, the program's if there is one and otherwise the user's,
        // although both were searched.
        const QString folder = m_shippedFolder.isEmpty() ? m_userFolder : m_shippedFolder;
        Prompt::message(kNoTemplatesText + QLatin1Char('\n') + QDir::toNativeSeparators(folder),
                        Prompt::Icon::Warning);
    }
}

// Reads both folders again and rebuilds the list. Row n belongs to m_entries[n - 1], so the items
// must stay in the order of m_entries; sorting the list would break selectedEntry. Callers have to
// select a row afterwards.
void CNewCardDlg::fillTemplates()
{
    m_entries = TemplateLibrary::List(m_userFolder, m_shippedFolder);
    // Clearing the list changes the current row. Without the blocker selectionChanged would run
    // halfway through, with old rows looked up in the new m_entries.
    const QSignalBlocker quiet(m_templates);
    m_templates->clear();
    m_templates->addItem(kNone);
    for (const TemplateLibrary::Entry& e : m_entries) {
        auto* item = new QListWidgetItem(e.name, m_templates);
        item->setToolTip(QDir::toNativeSeparators(e.filePath));
    }
}

// Null for the "none" row and for no selection (row -1); with three entries, row 3 gives
// m_entries[2]. The pointer leads into m_entries and is good until fillTemplates runs again.
const TemplateLibrary::Entry* CNewCardDlg::selectedEntry() const
{
    const int row = m_templates->currentRow();
    return row >= 1 && row <= m_entries.size() ? &m_entries[row - 1] : nullptr;
}

void CNewCardDlg::selectionChanged()
{
    const TemplateLibrary::Entry* e = selectedEntry();
    // Set for damaged templates too; whether the file can become a card is tested in accept, not
    // at each selection.
    m_templatePath = e ? e->filePath : QString();
    m_preview->SetPicture(e ? LoadPictureFile(e->previewPath) : QImage());
    if (!e) {
        // Puts back the layout last chosen by hand, which the templates looked at since then have
        // replaced on screen.
        m_layout->Restore(m_userChoice);
        return;
    }
    // Only the layout, not the pictures; a template that does not tell it
    // leaves the choice as it is (OK then reports what is wrong with it).
    if (const std::optional<CardFile::Layout> layout = CardFile::ReadLayout(e->filePath))
        m_layout->ShowLayout(layout->foldType, layout->sectionWidth, layout->sectionHeight);
}

void CNewCardDlg::deleteTemplate()
{
    const TemplateLibrary::Entry* e = selectedEntry();
    if (!e) {
        Prompt::message(kSelectToDeleteText, Prompt::Icon::Information);
        return;
    }
    // A copy, because e points into m_entries and the prompts below should not depend on that list
    // staying unchanged.
    const TemplateLibrary::Entry entry = *e;
    if (entry.shipped) {
        Prompt::message(ShippedTemplateText(entry.name), Prompt::Icon::Information);
        return;
    }
    if (Prompt::ask(DeleteQuestion(entry.name), Prompt::Buttons::YesNo, Prompt::Icon::Question) !=
        Prompt::Answer::Yes)
        return;
    // The template first: when it cannot go, nothing has changed. A missing
    // preview is no reason to keep the template.
    if (!QFile::remove(entry.filePath)) {
        Prompt::message(FileError::Text(entry.filePath), Prompt::Icon::Error);
        return;
    }
    if (QFile::exists(entry.previewPath))
        QFile::remove(entry.previewPath);

    // Read the folders again: a shipped template of the same name shows again.
    fillTemplates();
    // Back to the first template, or to the "none" row if no template is left and the count is 1.
    m_templates->setCurrentRow(m_templates->count() > 1 ? 1 : 0);
    // Called directly as well, so that the path, preview and layout are renewed even if
    // setCurrentRow sends no signal. m_templatePath must not go on naming the deleted file.
    selectionChanged();
}

void CNewCardDlg::accept()
{
    // A sheet that does not pass keeps the dialog open, before any time is spent on reading the
    // template.
    if (!m_layout->CheckSheet())
        return;
    // A template that cannot become a card is said so once, here, where
    // the user can choose another; the card is never started from half of
    // one.
    if (!m_templatePath.isEmpty()) {
        FileOutcome read;
        {
            // The inner block ends the wait cursor before a message can come up, so the user does
            // not answer it under a busy pointer.
            WaitCursor wait;
            read = TemplateLibrary::Check(m_templatePath);
        }
        // A file that cannot be opened gets the system's kind of file error; any other failure is
        // reported as a damaged template. Both leave the dialog open with the selection unchanged.
        if (read.failed()) {
            Prompt::message(read.reason == FileOutcome::Reason::CannotOpen
                                ? FileError::Text(m_templatePath)
                                : TemplateLibrary::DamagedText(m_templatePath),
                            Prompt::Icon::Error);
            return;
        }
    }
    // Stored after the last check, so a refused OK leaves FoldType() and Sheet() as they were: 0
    // and an invalid size if no OK has succeeded yet.
    m_foldType = m_layout->SelectedFold();
    m_sheet = m_layout->ReadSheet();
    QDialog::accept();
}
