/*
 * Saves the card as a web page: asks for a path, remembers it, exports the page and reports the
 * result. OnCommand sends both command ids to the same SaveAsWebPage, and OnUpdateCommand keeps
 * both enabled regardless of the card's content.
 */
#include "view/SharingCommands.h"

#include "document/CQuindleDoc.h"
#include "export/WebPage.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"
#include "platform/WaitCursor.h"

#include <QWidget>

namespace {

const QStringList kWebPageFilters = {QStringLiteral("html file(*.html)")};

} // namespace

SharingCommands::SharingCommands(CQuindleDoc& doc, QWidget* parent)
    : QObject(parent), m_doc(doc), m_parent(parent), m_saveDialog(SaveFileDialog::Ask)
{
}

bool SharingCommands::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::SaveAsWebPage:
    case Cmd::SaveImagesPerSection:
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
        // The method's result is dropped, so a cancelled dialog still counts as a handled command.
        RunGuarded([this] { SaveAsWebPage(); });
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
    // Remembered before the export runs, so the next dialog starts from this path even when the
    // export fails.
    SavePath::SetLast(chosen.path);
    const QString page = WebPage::PagePath(chosen.path);
    CardExport::Outcome outcome;
    {
        // The inner block ends the wait cursor before the message is shown.
        WaitCursor wait;
        m_doc.PrepareForDrawing();
        outcome = WebPage::Export(m_doc, page, true);
    }
    // After "Failed to save." or an unwritable page the user has been told;
    // the note that all went well would contradict it.
    if (outcome != CardExport::Outcome::Failed)
        Prompt::message(WebPage::CreatedText(page), Prompt::Icon::None);
    // True means that a path was chosen, even if the export failed.
    return true;
}
