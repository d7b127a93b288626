/*
 * Lists the greeting pictures of a folder and shows the selected one. Each change of row runs
 * selectionChanged, which sets the path, loads the picture and hands it to the preview, so the
 * result is ready before OK is pressed. OK also works with nothing selected; callers must then
 * expect an empty path and a null picture.
 */
#include "dialogs/CGreetingDlg.h"

#include "dialogs/controls/PreviewGroup.h"
#include "document/CardContent.h"
#include "platform/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr QPoint kPreviewOffset(10, 20);
constexpr QSize kPreviewSize(266, 198);

} // namespace

const QString CGreetingDlg::kNoGreetingsText = QStringLiteral(
    "No supported background pictures are found in this folder or this folder does not exists:");

CGreetingDlg::CGreetingDlg(QWidget* parent) : CGreetingDlg(CardContent::GreetingsFolder(), parent) {}

CGreetingDlg::CGreetingDlg(const QString& folder, QWidget* parent) : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("299"));
    setWindowTitle(QStringLiteral("Greetings"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1122"));
    m_list->setMinimumWidth(180);
    m_preview =
        new PreviewGroup(QStringLiteral("Preview"), kPreviewOffset, PreviewGroup::Fit::FifthSteps, this);
    m_preview->setObjectName(QStringLiteral("1123"));
    m_preview->setFixedSize(kPreviewSize);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a Greeting:"), this), 0, 0);
    layout->addWidget(m_list, 1, 0);
    layout->addWidget(m_preview, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);

    connect(m_list, &QListWidget::currentRowChanged, this, &CGreetingDlg::selectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The list shows each greeting by its name; the item keeps its file.
    for (const QString& file : CardContent::GreetingNames(m_folder)) {
        // Giving the list as parent appends the item and makes the list its owner. The name loses
        // just its last extension: "Happy.Day.png" is shown as "Happy.Day".
        auto* item = new QListWidgetItem(QFileInfo(file).completeBaseName(), m_list);
        item->setData(Qt::UserRole, file);
    }
    m_list->setCurrentRow(0);
    // With an empty list setCurrentRow changes no row and sends no signal, so the path, picture
    // and preview are set here directly.
    selectionChanged();
    // A row of -1 means the folder gave no greetings. The message comes up during construction,
    // before the dialog itself is shown.
    if (m_list->currentRow() < 0)
        Prompt::message(kNoGreetingsText + QLatin1Char('\n') + QDir::toNativeSeparators(m_folder),
                        Prompt::Icon::Warning);
}

void CGreetingDlg::selectionChanged()
{
    const QListWidgetItem* item = m_list->currentItem();
    m_path = item ? QDir(m_folder).filePath(item->data(Qt::UserRole).toString()) : QString();
    // Without a path nothing is loaded, and the null picture also replaces the one shown before.
    m_picture = m_path.isEmpty() ? QImage() : CardContent::LoadGreeting(m_path);
    m_preview->SetPicture(m_picture);
}
