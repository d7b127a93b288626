/*
 * Prints and previews the card, or exports it as pictures or PDF. Print can turn into a PDF export
 * when the user picks that way, so both paths meet in ExportCard(), which gathers the choices and
 * hands them to exportAs(). There the order is fixed: check, ask about existing files, prepare the
 * card, write, then report.
 */
#include "commands/PrintExportCommands.h"

#include "commands/ExportQuestions.h"
#include "dialogs/CPDFOptionsDlg.h"
#include "dialogs/CPrintWays.h"
#include "document/CQuindleDoc.h"
#include "export/CardExport.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/WaitCursor.h"
#include "resources/FoldPicture.h"
#include "view/CardPrinter.h"
#include "view/ViewHost.h"

#include <QWidget>

PrintExportCommands::PrintExportCommands(CQuindleDoc& doc, QWidget* parent, ViewHost* host)
    : QObject(parent), m_doc(doc), m_parent(parent), m_host(host)
{
}

bool PrintExportCommands::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::FilePrint:
    case Cmd::FilePrintPreview:
    case Cmd::SaveAsImage:
    case Cmd::ExportPdf:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

// Only the preview is guarded here. print() and ExportCard() show their first dialog unguarded and
// guard the work after it.
bool PrintExportCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::FilePrint:
        print();
        return true;
    case Cmd::FilePrintPreview:
        RunGuarded(
            [&] { CardPrinter::Preview(m_doc, m_parent, FoldPicture::ForFold(m_doc.FoldType()).toImage()); });
        return true;
    case Cmd::SaveAsImage:
        ExportCard(QStringLiteral("jpg"));
        return true;
    case Cmd::ExportPdf:
        ExportCard(QStringLiteral("pdf"));
        return true;
    default:
        return false;
    }
}

void PrintExportCommands::print()
{
    CPrintWays ways(m_parent);
    if (ways.exec() != QDialog::Accepted)
        return;
    if (ways.Choice() == CPrintWays::ExportFile) {
        ExportCard(QStringLiteral("pdf"));
        return;
    }
    RunGuarded(
        [&] { CardPrinter::Print(m_doc, m_parent, FoldPicture::ForFold(m_doc.FoldType()).toImage()); });
}

bool PrintExportCommands::ExportCard(const QString& outputType)
{
    CPDFOptionsDlg dialog(outputType, m_parent);
    dialog.SetCardTitle(m_doc.Title());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ExportChoice choice = dialog.Choice();
    // repaint() draws at once, where update() would wait for the event loop, which the export may
    // keep busy.
    if (m_parent)
        m_parent->repaint();
    RunGuarded([&] { exportAs(choice, dialog.Factor()); });
    // Runs after a failed export as well, since exportAs() reports failure by message and returns
    // normally.
    if (m_host)
        m_host->SetStatusPaneText(ViewHost::kPaneMessage, QStringLiteral("Ready"));
    // True means the dialog was accepted, not that a file was written.
    return true;
}

void PrintExportCommands::exportAs(const ExportChoice& choice, float factor)
{
    using Output = CardExport::Options::Output;
    CardExport::Options options;
    // `vector` is tested first, so it wins if `pictureOutput` is set too; with neither set the
    // result is a PDF of sheet pictures.
    options.output =
        choice.vector ? Output::VectorPdf : (choice.pictureOutput ? Output::SheetPictures : Output::SheetPdf);
    options.factor = factor;
    options.progress = m_host ? m_host->LongOperationProgress() : nullptr;
    // A refused export (pictures too large) asks nothing.
    FileOutcome outcome = CardExport::Check(m_doc, choice.fileName, options);
    if (outcome.done()) {
        // The PDF of sheet pictures replaces an existing file unasked, as it
        // always has; the pictures and the PDF of drawings ask.
        if (options.output != Output::SheetPdf)
            options.keep = ExportQuestions::FilesToKeep(CardExport::Files(m_doc, choice.fileName, options));
        // Starts after the questions and ends with this block, so neither they nor the closing
        // message appear under the wait cursor.
        WaitCursor wait;
        m_doc.PrepareForDrawing();
        outcome = CardExport::Export(m_doc, choice.fileName, options);
    }
    // Reports whichever outcome came last: the refusal from Check, or the result of Export.
    Prompt::tell(CardExport::Messages(outcome, choice.fileName, options.output));
}
