#include "commands/CardContentCommands.h"

#include "dialogs/CGreetingDlg.h"
#include "dialogs/CPubSizeDlg.h"
#include "dialogs/CVerseDlg.h"
#include "document/CQuindleDoc.h"
#include "document/CardContent.h"
#include "document/CardEdit.h"
#include "document/CardEditing.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "export/TemplatePreview.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/FileError.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

const QStringList CardContentCommands::kTemplateFilters = {QStringLiteral("Templates file(*.mrtt)")};

QString CardContentCommands::ReplaceQuestion(const QString& path)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString CardContentCommands::NoFolderText(const QString& folder, const QString& why)
{
    return QStringLiteral("The templates folder %1 cannot be made:\n%2")
        .arg(QDir::toNativeSeparators(folder), why);
}

QString CardContentCommands::OnlyInFolderText(const QString& folder)
{
    return QStringLiteral("Templates are kept in %1.\nPlease save the template in that folder.")
        .arg(QDir::toNativeSeparators(folder));
}

CardContentCommands::CardContentCommands(CQuindleDoc& doc, QWidget* parent)
    : QObject(parent), m_doc(doc), m_parent(parent), m_saveDialog(SaveFileDialog::Ask)
{
}

bool CardContentCommands::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::SaveAsTemplate:
    case Cmd::PanelChangeSize:
    case Cmd::PanelSelectGreeting:
    case Cmd::PanelSelectVerse:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool CardContentCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::SaveAsTemplate:
        RunGuarded([this] { SaveAsTemplate(); });
        return true;
    case Cmd::PanelChangeSize:
        RunGuarded([this] { ChangeSize(); });
        return true;
    case Cmd::PanelSelectGreeting:
        RunGuarded([this] { SelectGreeting(); });
        return true;
    case Cmd::PanelSelectVerse:
        RunGuarded([this] { SelectVerse(); });
        return true;
    default:
        return false;
    }
}

bool CardContentCommands::SaveAsTemplate()
{
    // The program's own folder is not the user's to write in: templates go
    // to the user's templates folder, which the dialog starts in. Without it
    // (a read-only home) the dialog would start in the current folder, and
    // the template would land where no new card looks.
    const QString folder = TemplateLibrary::UserFolder();
    QString why;
    if (!TemplateLibrary::MakeUserFolder(&why)) {
        Prompt::message(NoFolderText(folder, why), Prompt::Icon::Error);
        return false;
    }
    const SaveFileDialog::Choice choice = m_saveDialog(m_parent, folder, kTemplateFilters, 1);
    if (choice.path.isEmpty())
        return false;
    SavePath::SetLast(choice.path);
    const QString path = TemplateLibrary::CompletePath(choice.path);
    if (!TemplateLibrary::IsValidName(path)) {
        Prompt::message(TemplateLibrary::InvalidNameText(path), Prompt::Icon::Warning);
        return false;
    }
    if (!TemplateLibrary::IsInUserFolder(path)) {
        Prompt::message(OnlyInFolderText(folder), Prompt::Icon::Warning);
        return false;
    }
    // The dialog asked about the name typed; the name completed may be
    // another file.
    if (path != choice.path && QFileInfo::exists(path) &&
        Prompt::ask(ReplaceQuestion(path), Prompt::Buttons::YesNo, Prompt::Icon::Warning) !=
            Prompt::Answer::Yes)
        return false;

    WaitCursor wait;
    const FileOutcome written = TemplatePreview::WriteWithTemplate(m_doc, path);
    if (written.failed()) {
        Prompt::message(FileError::CannotSaveText(written.file, written.why), Prompt::Icon::Error);
        return false;
    }
    return true;
}

void CardContentCommands::ChangeSize()
{
    CPubSizeDlg dialog(m_doc.SectionWidth(), m_doc.SectionHeight(), m_doc.FoldType(), m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A new layout is a change of the card like any other: closing asks to
    // save it. It is not an undo step: the elements were fitted to it.
    CardEdit edit(m_doc, CardEdit::Undo::None);
    CardLayout::ApplyCardLayout(m_doc, dialog.FoldType(), dialog.Sheet().width(), dialog.Sheet().height());
    edit.Commit();
}

void CardContentCommands::ChooseLostLayout()
{
    CPubSizeDlg dialog(m_doc.SectionWidth(), m_doc.SectionHeight(), m_doc.FoldType(), m_parent);
    dialog.SetLayoutLost();
    if (dialog.exec() != QDialog::Accepted)
        return;
    CardEditing::RestoreLayout(m_doc, dialog.FoldType(), dialog.Sheet().width(), dialog.Sheet().height());
}

void CardContentCommands::SelectGreeting()
{
    QImage picture;
    {
        CGreetingDlg dialog(m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        picture = dialog.Picture();
    }
    CardContent::InsertGreeting(m_doc, picture);
}

void CardContentCommands::SelectVerse()
{
    CVerseDlg dialog(m_parent);
    // A card started from a template, or a template opened as it is.
    dialog.ChooseOccasionFor(m_doc.m_templatePath.isEmpty() ? m_doc.PathName() : m_doc.m_templatePath);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CardContent::InsertVerse(m_doc, {dialog.FrontMessage(), dialog.InsideMessage()});
}
