/*
 * Collects a file name and a resolution for an export and hands them out through Choice() and
 * Factor(). The name can come from browse(), which remembers its result in m_browsed, or from
 * typing, which leaves m_browsed alone; accept() compares the field with m_browsed to tell which
 * applies. The save dialog is reached through m_browse, a replaceable function that starts as
 * saveDialog. The last path is stored while browsing, so it stays changed even when this dialog is
 * cancelled.
 */
#include "dialogs/CPDFOptionsDlg.h"

#include "dialogs/SaveFileDialog.h"
#include "dialogs/controls/CLabel.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"
#include "resources/Resources.h"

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

constexpr int kResolutionSteps = 6; // 100 .. 600
// A zero-based list index, one less than the number of hundreds: (2 + 1) * 100 = 300.
constexpr int kPreselectedStep = 2; // 300
// Compared with the factor, not the dpi. The comparison is strict, so 300 dpi (3.0) passes without
// a question and 400 dpi (4.0) asks.
constexpr float kSlowAboveFactor = 3.0f;

// Adapts SaveFileDialog's result to the pair that BrowseFunction returns, so it can serve as the
// default for m_browse.
std::pair<QString, int> saveDialog(QWidget* parent, const QString& start, int filter)
{
    const SaveFileDialog::Choice chosen =
        SaveFileDialog::Ask(parent, start, ExportNaming::BrowseFilters(), filter);
    return {chosen.path, chosen.filter};
}

// Makes a label that looks and behaves like a link. The id becomes its object name; what a click
// does is left to the caller, who connects the notified signal.
CLabel* helpLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = new CLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->SetTextColor(QColor(0, 0, 255))
        .SetFontUnderline(true)
        .SetLink(true, true)
        .SetLinkCursor(Resources::HandCursor());
    return label;
}

} // namespace

const QString CPDFOptionsDlg::kNoFileNameText =
    QStringLiteral("Please enter a PDF filename by clicking on the Browse button.");
const QString CPDFOptionsDlg::kSlowExportText =
    QStringLiteral("This may take a few minutes to process the PDF file.\nDo you want to continue?");

QString CPDFOptionsDlg::FileTypeHelpText()
{
    return QStringLiteral("You can export your card as an image or pdf file.\nHere are some tips:\n") +
           QStringLiteral("\nPDF - this is for opening and printing from Adobe Acrobat.") +
           QStringLiteral("\nPNG - this does not lose any image quality and also file size becomes less.") +
           QStringLiteral("\nJPG - this reduces file size but loses image quality.") +
           QStringLiteral("\nBMP - this does not lose any image quality but image size becomes huge.") +
           QStringLiteral("\nGIF - this saves limited color.");
}

QString CPDFOptionsDlg::ResolutionHelpText()
{
    return QStringLiteral("DPI (dots per inch)\n============================\n") +
           QStringLiteral("DPI is a print quality measure.\nHere are some tips:\n") +
           QStringLiteral(
               "If you want to print your cards from this image or pdf file\nat your local store (e.g. "
               "Kinko's), we recommend an DPI resolution \nof at least 300.") +
           QStringLiteral(
               "\n\nImages with higher DPI resolution produces better \nprint quality, but the file size "
               "becomes bigger.") +
           QStringLiteral(
               "\n\nNote: This dpi setting only affects the vector elements \nlike text, lines, boxes etc.");
}

// The output type is kept twice. m_commandType stays as given and decides for typed names without
// an extension, while m_outputType follows the type picked in Browse. A type other than "pdf" gets
// the picture caption.
CPDFOptionsDlg::CPDFOptionsDlg(const QString& outputType, QWidget* parent)
    : QDialog(parent), m_commandType(outputType), m_outputType(outputType), m_browse(saveDialog)
{
    setObjectName(QStringLiteral("324"));
    // The one dialog serves both exports; its caption says which it is for.
    setWindowTitle(outputType == QLatin1String("pdf") ? QStringLiteral("PDF Options")
                                                      : QStringLiteral("Export Picture Options"));

    auto* fileGroup = new QGroupBox(QStringLiteral("Choose File Name (click on Browse button)"), this);
    m_fileName = new QLineEdit(fileGroup);
    m_fileName->setObjectName(QStringLiteral("1131"));
    auto* browseButton = new QPushButton(QStringLiteral("Browse..."), fileGroup);
    browseButton->setObjectName(QStringLiteral("1138"));
    // The two kinds of output are chosen by the file's type now; the old
    // switches stay, hidden, for whoever looks for them.
    auto* picture = new QRadioButton(fileGroup);
    picture->setObjectName(QStringLiteral("1139"));
    // Checked for both kinds of export: neither switch is kept in a member or read by the dialog,
    // so their state says nothing about the output.
    picture->setChecked(true);
    picture->hide();
    auto* pdf = new QRadioButton(fileGroup);
    pdf->setObjectName(QStringLiteral("1140"));
    pdf->hide();
    CLabel* typeHelp = helpLabel(QStringLiteral("Click for help on File Type!"), 1196, fileGroup);
    auto* fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(m_fileName, 0, 0);
    fileLayout->addWidget(browseButton, 0, 1);
    fileLayout->addWidget(typeHelp, 1, 0, 1, 2);

    auto* dpiGroup = new QGroupBox(QStringLiteral("Print Quality (DPI)"), this);
    m_resolution = new QComboBox(dpiGroup);
    m_resolution->setObjectName(QStringLiteral("1130"));
    // Entry i - 1 reads i * 100, from "100" at index 0 to "600" at index 5. accept() computes the
    // factor from the index alone, so the entries must stay in order and 100 apart.
    for (int i = 1; i <= kResolutionSteps; ++i)
        m_resolution->addItem(QString::number(i * 100));
    m_resolution->setCurrentIndex(kPreselectedStep);
    CLabel* dpiHelp = helpLabel(QStringLiteral("Click for help on DPI selection!"), 1197, dpiGroup);
    auto* dpiLayout = new QGridLayout(dpiGroup);
    dpiLayout->addWidget(new QLabel(QStringLiteral("Print Quality"), dpiGroup), 0, 0);
    dpiLayout->addWidget(m_resolution, 0, 1);
    dpiLayout->addWidget(
        new QLabel(QStringLiteral("100 = Draft quality, smaller file\n600 = Best quality, larger file"),
                   dpiGroup),
        1, 0, 1, 2);
    dpiLayout->addWidget(new QLabel(QStringLiteral("For printing we recommend 300 dpi"), dpiGroup), 2, 0, 1,
                         2);
    dpiLayout->addWidget(dpiHelp, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(dpiGroup);
    layout->addWidget(buttons);

    connect(browseButton, &QPushButton::clicked, this, &CPDFOptionsDlg::browse);
    // OK goes to the overriding accept(), which may return without closing the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPDFOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help functions are static, so the handlers capture nothing; passing this as context ends
    // the connections with the dialog.
    connect(typeHelp, &CLabel::notified, this,
            [] { Prompt::message(FileTypeHelpText(), Prompt::Icon::Information); });
    connect(dpiHelp, &CLabel::notified, this,
            [] { Prompt::message(ResolutionHelpText(), Prompt::Icon::Information); });
}

// Cancelling the save dialog gives an empty path and leaves the name, the type and the last path
// as they were.
void CPDFOptionsDlg::browse()
{
    // The filter is preselected from m_outputType, so a second Browse opens on the type chosen in
    // the first.
    const auto [path, filter] = m_browse(this, ExportNaming::BrowseStart(SavePath::Last(), m_cardTitle),
                                         ExportNaming::PreselectedFilter(m_outputType));
    if (path.isEmpty())
        return;
    SavePath::SetLast(path);
    m_browsed = ExportNaming::AfterBrowse(path, filter);
    m_outputType = m_browsed.outputType;
    // The field receives exactly m_browsed.fileName; accept() relies on this to recognise a name
    // that was not edited afterwards.
    m_fileName->setText(m_browsed.fileName);
}

// Checks the name first, then the resolution, and fills m_choice last. Both early returns keep the
// dialog open with m_choice untouched.
void CPDFOptionsDlg::accept()
{
    const QString name = m_fileName->text().trimmed();
    if (name.isEmpty()) {
        Prompt::message(kNoFileNameText, Prompt::Icon::Warning);
        return;
    }
    // Index 2 (300 dpi) gives 3.0 and index 5 (600 dpi) gives 6.0. The factor is set before the
    // question, so answering No leaves the new value in place until the next OK.
    m_factor = float(m_resolution->currentIndex() + 1);
    if (m_factor > kSlowAboveFactor &&
        Prompt::ask(kSlowExportText, Prompt::Buttons::YesNo, Prompt::Icon::Warning) != Prompt::Answer::Yes)
        return;
    // A name typed over what Browse chose follows its own extension, or the
    // command's kind when it has none.
    m_choice = name == m_browsed.fileName ? m_browsed : ExportNaming::FromTypedName(name, m_commandType);
    QDialog::accept();
}
