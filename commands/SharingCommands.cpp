#include "commands/SharingCommands.h"

#include "commands/ExportQuestions.h"
#include "dialogs/CEmailOptionDlg.h"
#include "document/CQuindleDoc.h"
#include "export/EmailNaming.h"
#include "export/EmailPicture.h"
#include "export/WebPage.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/MailHandOff.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"
#include "platform/WaitCursor.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

const QStringList kWebPageFilters = {QStringLiteral("html file(*.html)")};

} // namespace

SharingCommands::SharingCommands(CQuindleDoc& doc, QWidget* parent)
    : QObject(parent), m_doc(doc), m_parent(parent), m_saveDialog(SaveFileDialog::Ask),
      m_runDialog([](QDialog& dialog) { return dialog.exec(); })
{
}

bool SharingCommands::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::SaveAsWebPage:
    case Cmd::SaveImagesPerSection:
    case Cmd::FileSendMail:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool SharingCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::SaveAsWebPage:
    case Cmd::SaveImagesPerSection:
        RunGuarded([this] { SaveAsWebPage(); });
        return true;
    case Cmd::FileSendMail:
        RunGuarded([this] { SendInEmail(); });
        return true;
    default:
        return false;
    }
}

bool SharingCommands::SaveAsWebPage()
{
    const SaveFileDialog::Choice chosen = m_saveDialog(m_parent, SavePath::Last(), kWebPageFilters, 1);
    if (chosen.path.isEmpty())
        return false;
    SavePath::SetLast(chosen.path);
    const QString page = WebPage::PagePath(chosen.path);
    // A page that cannot be made (no template) asks nothing.
    FileOutcome outcome = WebPage::Check(m_doc, page);
    if (outcome.done()) {
        // The save dialog asked about the page; the pictures beside it are
        // asked about here, in their order.
        const QStringList keep =
            ExportQuestions::FilesToKeep(WebPage::FilesWritten(page, m_doc.FoldType()).mid(1));
        WaitCursor wait;
        m_doc.PrepareForDrawing();
        outcome = WebPage::Export(m_doc, page, keep);
    }
    Prompt::tell(WebPage::Messages(outcome, page));
    // After "Failed to save." or an unwritable page the note that all went
    // well would contradict what the user has just been told.
    if (!outcome.failed())
        Prompt::message(WebPage::CreatedText(page, m_doc.FoldType()), Prompt::Icon::None);
    return true;
}

bool SharingCommands::SendInEmail()
{
    CEmailOptionDlg dialog(m_doc.SectionWidth(), m_doc.SectionHeight(), m_doc.m_currentSection,
                           m_doc.FoldType(), m_parent);
    dialog.SetSaveDialog(m_saveDialog);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return false;

    QString folder;
    if (!dialog.SendLater()) {
        folder = MailHandOff::NewAttachmentFolder();
        if (folder.isEmpty()) {
            Prompt::message(
                QStringLiteral("The picture for the e-mail could not be written: there is no private "
                               "folder for it in your cache folder."),
                Prompt::Icon::Error);
            return true;
        }
    }
    const QString picture = EmailNaming::PicturePath(dialog.ImageName(), dialog.SendLater(), folder);
    // A typed path may name a file of the user's: ask before replacing it.
    const bool ask = dialog.SendLater() && !dialog.ChosenInSaveDialog();
    if (ask && !ExportQuestions::FilesToKeep({picture}).isEmpty())
        return true;
    FileOutcome written;
    {
        WaitCursor wait;
        m_doc.PrepareForDrawing();
        written = EmailPicture::Write(m_doc, picture, dialog.Arrangement());
    }
    Prompt::tell(PictureWriter::Messages(written));
    if (!written.done() || dialog.SendLater())
        return true;
    if (!MailHandOff::Send(picture))
        offerToSave(picture, dialog.Arrangement());
    return true;
}

void SharingCommands::offerToSave(const QString& picture, int arrangement)
{
    // Nobody will read the picture in the cache now.
    QDir(QFileInfo(picture).absolutePath()).removeRecursively();
    if (Prompt::ask(kNoMailProgramText, Prompt::Buttons::YesNo, Prompt::Icon::Warning) != Prompt::Answer::Yes)
        return;
    const SaveFileDialog::Choice chosen =
        m_saveDialog(m_parent, SavePath::Last(), EmailNaming::SaveFilters(), 1);
    if (chosen.path.isEmpty())
        return;
    SavePath::SetLast(chosen.path);
    const QString target = EmailNaming::AfterSaveDialog(chosen.path, chosen.filter);
    // The save dialog asked about the name chosen; the name completed may be
    // another file.
    if (target != chosen.path && !ExportQuestions::FilesToKeep({target}).isEmpty())
        return;
    FileOutcome written;
    {
        WaitCursor wait;
        written = EmailPicture::Write(m_doc, target, arrangement);
    }
    Prompt::tell(PictureWriter::Messages(written));
}
