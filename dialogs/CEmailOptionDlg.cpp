/*
 * Offers the pages and arrangements a card of the given fold has, and keeps the model and the size
 * text in step with the choice. The page list and the buttons both lead to arrangementChanged,
 * which gets one number for the two of them from currentArrangement. saveToFile puts a file name
 * into the name field and remembers whether the save dialog returned exactly that name. The
 * arrangement, the name and the send-later flag are written in accept, once the name has passed
 * EmailNaming::Problem.
 */
#include "dialogs/CEmailOptionDlg.h"

#include "dialogs/EmailArrangementModel.h"
#include "document/CardLayout.h"
#include "export/EmailNaming.h"
#include "export/EmailPicture.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kNameText = QStringLiteral("Image Name: (e.g. Happy Birthday)");
const QString kFileText = QStringLiteral("File Name to Save to (Click on 'Save to File...')");

} // namespace

QString CEmailOptionDlg::SizeText(QSize size)
{
    return QString::asprintf("Image size:%d x %d", size.width(), size.height());
}

CEmailOptionDlg::CEmailOptionDlg(int sectionWidth, int sectionHeight, int currentSection, int foldType,
                                 QWidget* parent)
    : QDialog(parent), m_width(sectionWidth), m_height(sectionHeight), m_currentSection(currentSection),
      m_foldType(foldType), m_pageArrangements(EmailPicture::PageArrangements(foldType)),
      m_saveDialog(SaveFileDialog::Ask)
{
    setObjectName(QStringLiteral("331"));
    setWindowTitle(QStringLiteral("Send In Email - Options"));

    m_pages = new QComboBox(this);
    m_pages->setObjectName(QStringLiteral("1130"));
    m_pages->addItem(QStringLiteral("All Pages"));
    // Entry n of the box stands for m_pageArrangements[n - 1], since "All Pages" takes index 0;
    // currentArrangement counts on this.
    for (int arrangement : m_pageArrangements)
        m_pages->addItem(pageName(arrangement));

    auto* placement = new QGroupBox(QStringLiteral("Placement of pages in output"), this);
    placement->setObjectName(QStringLiteral("1181"));
    auto* placementLayout = new QGridLayout(placement);
    const bool twoSides = CardLayout::SectionCount(foldType) == 2;
    // Qt shows the doubled ampersand as a single one; one alone would mark a shortcut key and
    // vanish from the label.
    const QString labels[] = {
        QStringLiteral("Across && Down (1-2/3-4)"), QStringLiteral("Down && Across (1-3/2-4)"),
        twoSides ? QStringLiteral("Stack Horizontal (1-2)") : QStringLiteral("Stack Horizontal (1-2-3-4)"),
        twoSides ? QStringLiteral("Stack Vertical (1/2)") : QStringLiteral("Stack Vertical (1/2/3/4)")};
    // A button stands for the arrangement of its number; those a card of
    // this fold does not have are not shown.
    const QList<int> offered = EmailPicture::AllPagesArrangements(foldType);
    // All four buttons are made even if some are hidden, so that index i in m_arrangements keeps
    // meaning arrangement i + 1. Their object names run from 1177 to 1180.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(labels[i], placement);
        radio->setObjectName(QString::number(1177 + i));
        placementLayout->addWidget(radio, i, 0);
        if (!offered.contains(i + 1))
            radio->hide();
        m_arrangements << radio;
    }
    // Needs at least one offered arrangement, numbered 1 to 4: if the first is 3, the button at
    // index 2 is checked. A hidden button must not be the checked one, as the user could not see
    // the choice.
    m_arrangements[offered.first() - 1]->setChecked(true);
    m_model = new EmailArrangementModel(placement);
    placementLayout->addWidget(m_model, 0, 1, 5, 1);
    m_size = new QLabel(placement);
    m_size->setObjectName(QStringLiteral("1182"));
    placementLayout->addWidget(m_size, 4, 0);

    m_later = new QCheckBox(QStringLiteral("Send later - Just save as image for sending later."), this);
    m_later->setObjectName(QStringLiteral("1184"));
    m_nameLabel = new QLabel(kNameText, this);
    m_nameLabel->setObjectName(QStringLiteral("1185"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("1131"));
    m_saveButton = new QPushButton(QStringLiteral("Save to File..."), this);
    m_saveButton->setObjectName(QStringLiteral("1138"));
    // Push buttons in a dialog are auto-default and can take over the Enter key; this one would
    // then open the save dialog where the user expects OK.
    m_saveButton->setAutoDefault(false);
    m_saveButton->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(m_saveButton);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(new QLabel(QStringLiteral("Pages:"), this));
    pagesRow->addWidget(m_pages, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow);
    layout->addWidget(placement);
    layout->addWidget(m_later);
    layout->addWidget(m_nameLabel);
    layout->addLayout(nameRow);
    layout->addWidget(buttons);

    for (QRadioButton* radio : m_arrangements) {
        // Switching between exclusive buttons sends toggled twice, off for the old one and on for
        // the new; acting on the second kind alone refreshes once.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                arrangementChanged();
        });
    }
    connect(m_pages, &QComboBox::currentIndexChanged, this, &CEmailOptionDlg::pagesChanged);
    connect(m_later, &QCheckBox::toggled, this, &CEmailOptionDlg::sendLaterToggled);
    connect(m_saveButton, &QPushButton::clicked, this, &CEmailOptionDlg::saveToFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEmailOptionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button was checked before the signals were connected, so the model and the size text get
    // their first values here.
    arrangementChanged();
    // The name is the one thing every sender types.
    m_nameEdit->setFocus();
}

QString CEmailOptionDlg::pageName(int arrangement)
{
    switch (arrangement) {
    case EmailPicture::CurrentPage:
        return QStringLiteral("Current Page");
    case EmailPicture::FrontPage:
        return QStringLiteral("Front Page");
    case EmailPicture::InsidePage1:
        return QStringLiteral("Inside Page 1");
    case EmailPicture::InsidePage2:
        return QStringLiteral("Inside Page 2");
    default:
        return QStringLiteral("Back page");
    }
}

// Gives one arrangement number for the page list and the buttons together. A single page wins:
// entry 2 gives m_pageArrangements[1], whatever button is checked. At "All Pages" the checked
// button at index i gives i + 1, and with none checked the first offered arrangement is used.
int CEmailOptionDlg::currentArrangement() const
{
    const int page = m_pages->currentIndex();
    if (page > 0)
        return m_pageArrangements.value(page - 1, EmailPicture::FrontPage);
    for (int i = 0; i < m_arrangements.size(); ++i) {
        if (m_arrangements[i]->isChecked())
            return i + 1;
    }
    return EmailPicture::AllPagesArrangements(m_foldType).first();
}

void CEmailOptionDlg::pagesChanged()
{
    const bool all = m_pages->currentIndex() == 0;
    // The buttons are disabled but keep their check, so going back to "All Pages" brings back the
    // arrangement chosen before.
    for (QRadioButton* r : m_arrangements)
        r->setEnabled(all);
    arrangementChanged();
}

void CEmailOptionDlg::arrangementChanged()
{
    const int arrangement = currentArrangement();
    m_model->SetArrangement(arrangement, m_currentSection, m_foldType);
    m_size->setText(SizeText(EmailPicture::PictureSize(arrangement, m_width, m_height, m_foldType)));
}

void CEmailOptionDlg::sendLaterToggled(bool on)
{
    m_saveButton->setVisible(on);
    m_nameLabel->setText(on ? kFileText : kNameText);
}

void CEmailOptionDlg::saveToFile()
{
    const SaveFileDialog::Choice chosen = m_saveDialog(this, SavePath::Last(), EmailNaming::SaveFilters(), 1);
    // An empty path means that no file was chosen; the name, m_chosen and the remembered folder
    // stay as they were.
    if (chosen.path.isEmpty())
        return;
    SavePath::SetLast(chosen.path);
    // If the path ends in "card" and the name comes back ending in "card.jpg", m_chosen is emptied
    // and ChosenInSaveDialog() is false, as nobody was asked about that second file.
    const QString name = EmailNaming::AfterSaveDialog(chosen.path, chosen.filter);
    // The save dialog asked about overwriting the file it returned, not
    // about one with an extension added.
    m_chosen = name == chosen.path ? name : QString();
    // The field stays editable. Typing another name makes it differ from m_chosen, so the answer
    // given in the save dialog no longer counts.
    m_nameEdit->setText(name);
}

void CEmailOptionDlg::accept()
{
    const bool later = m_later->isChecked();
    const QString name = m_nameEdit->text().trimmed();
    const QString problem = EmailNaming::Problem(name, later);
    if (!problem.isEmpty()) {
        Prompt::message(problem, Prompt::Icon::Warning);
        // The dialog stays open and the result fields keep their earlier values, so the user can
        // correct the name and press OK again.
        return;
    }
    m_sendLater = later;
    m_arrangement = currentArrangement();
    m_name = name;
    QDialog::accept();
}
