#include "commands/PrintExportCommands.h"

#include "dialogs/CPDFOptionsDlg.h"
#include "dialogs/CPrintWays.h"
#include "document/CQuindleDoc.h"
#include "export/CardExport.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/WaitCursor.h"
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

bool PrintExportCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::FilePrint:
        print();
        return true;
    case Cmd::FilePrintPreview:
        RunGuarded([&] { CardPrinter::Preview(m_doc, m_parent); });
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
    RunGuarded([&] { CardPrinter::Print(m_doc, m_parent); });
}

bool PrintExportCommands::ExportCard(const QString& outputType)
{
    CPDFOptionsDlg dialog(outputType, m_parent);
    dialog.SetCardTitle(m_doc.Title());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ExportChoice choice = dialog.Choice();
    if (m_parent)
        m_parent->repaint();
    RunGuarded([&] {
        WaitCursor wait;
        m_doc.PrepareForDrawing();
        if (choice.vector)
            CardExport::ExportVectorPdf(m_doc, choice.fileName, true);
        else
            CardExport::ExportSheets(m_doc, choice.fileName, dialog.Factor(), choice.pictureOutput, true,
                                     m_host ? m_host->LongOperationProgress() : nullptr);
    });
    if (m_host)
        m_host->SetStatusPaneText(ViewHost::kPaneMessage, QStringLiteral("Ready"));
    return true;
}
