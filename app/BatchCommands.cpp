#include "app/BatchCommands.h"

#include "app/BatchLines.h"
#include "app/CommandLine.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "export/CardExport.h"
#include "export/FoldImposition.h"
#include "export/PdfExport.h"
#include "export/PictureWriter.h"
#include "export/WebPage.h"
#include "platform/CommandGuard.h"
#include "platform/Prompt.h"
#include "view/CardPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

namespace {

// On the command line nobody answers questions, and the window's messages
// (several lines, some of them about the window's own choices) would not
// say which file they are about. The batch keeps what the program would
// have shown and writes one line of its own for each outcome. Questions
// get the cautious answer: an existing file is never replaced on a question
// (the batch checks for existing files itself, before writing anything).
class BatchPrompt : public Prompt
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon) override
    {
        if (buttons == Buttons::Ok && icon != Icon::Information)
            m_messages << text;
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::No;
        }
        return Answer::No;
    }

    // The messages shown since the last call, oldest first.
    QStringList take() { return std::exchange(m_messages, {}); }

private:
    QStringList m_messages;
};

// A message of the window as one line.
QString oneLine(const QString& text)
{
    return text.simplified();
}

void note(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

int fail(const QString& message)
{
    note(message);
    return 1;
}

const QStringList kPictureTypes = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("tif"),
                                   QStringLiteral("tiff")};

// Reads the card named on the command line; 0 when it could be read whole.
int readCard(const QString& path, CQuindleDoc& doc)
{
    const FileOutcome read = CardFile::Read(path, doc);
    if (read.failed())
        return fail(BatchLines::CannotRead(read, path));
    if (const QString line = BatchLines::ReadNote(read, path); !line.isEmpty())
        note(line);
    return 0;
}

enum class OutputKind
{
    CardFile,
    Pdf,
    WebPage,
    Pictures,
    Unknown
};

OutputKind outputKind(const QString& output)
{
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QLatin1String("mrtc") || suffix == QLatin1String("mrtt"))
        return OutputKind::CardFile;
    if (suffix == QLatin1String("pdf"))
        return OutputKind::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return OutputKind::WebPage;
    if (kPictureTypes.contains(suffix))
        return OutputKind::Pictures;
    return OutputKind::Unknown;
}

// The files an export to the command's output writes.
QStringList outputFiles(const CommandLine& command, const CQuindleDoc& doc, OutputKind kind)
{
    if (kind == OutputKind::WebPage)
        return WebPage::FilesWritten(command.output, doc.FoldType());
    if (kind != OutputKind::Pictures)
        return {command.output};
    const int count = command.sections ? CardLayout::SectionCount(doc.FoldType())
                                       : FoldImposition::PageCount(doc.FoldType());
    if (count == 1 && !command.sections)
        return {command.output};
    QStringList files;
    for (int i = 1; i <= count; ++i)
        files << PictureWriter::IndexedPath(command.output, i);
    return files;
}

// "Could not write OUT." and why, when what the writer would have shown
// says more than that it failed.
QString cannotWrite(const QString& output, const QStringList& messages = {})
{
    for (const QString& m : messages) {
        if (m == kUnexpectedErrorText)
            continue;
        // The window's texts less what only the window needs: the PDF's advice
        // to close the file, the picture writer's "Failed to save.".
        const QString pdfReason = PdfExport::WriteFailureReason(m);
        QString why = oneLine(!pdfReason.isNull() ? pdfReason
                              : m.startsWith(PictureWriter::kFailedText) ? m.mid(PictureWriter::kFailedText.size())
                                                                         : m);
        if (why.isEmpty())
            continue;
        if (!why.endsWith(QLatin1Char('.')) && !why.endsWith(QLatin1Char('!')))
            why += QLatin1Char('.');
        return QStringLiteral("Could not write %1: %2").arg(output, why);
    }
    return QStringLiteral("Could not write %1.").arg(output);
}

int exportCard(const CommandLine& command, BatchPrompt& prompt)
{
    CQuindleDoc doc;
    if (const int rc = readCard(command.card, doc))
        return rc;

    const OutputKind kind = outputKind(command.output);
    switch (kind) {
    case OutputKind::Unknown:
        return fail(
            QStringLiteral("Cannot export to \"%1\": the output must end in .mrtc, .mrtt, .pdf, .html, "
                           ".htm, .bmp, .jpg, .jpeg, .gif, .png, .tif or .tiff.")
                .arg(command.output));
    case OutputKind::CardFile:
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures, not card files."));
        break;
    case OutputKind::Pdf:
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures, not a PDF file."));
        break;
    case OutputKind::WebPage:
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures; a web page always has one per section."));
        break;
    case OutputKind::Pictures:
        break;
    }
    if (command.vector && kind != OutputKind::Pdf)
        return fail(QStringLiteral("--vector writes a PDF file, not %1.").arg(command.output));
    // Nothing is replaced without --overwrite, and nothing is written when
    // one of the files is there.
    if (!command.overwrite) {
        for (const QString& file : outputFiles(command, doc, kind)) {
            if (QFileInfo::exists(file))
                return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(file));
        }
    }

    if (kind == OutputKind::CardFile) {
        const FileOutcome written = CardFile::Write(command.output, doc);
        return written.failed() ? fail(cannotWrite(command.output, {written.why})) : 0;
    }

    doc.PrepareForDrawing();
    const float k = float(command.dpi) / 100.0f;
    CardExport::Outcome outcome = CardExport::Outcome::Failed;
    if (kind == OutputKind::WebPage)
        outcome = WebPage::Export(doc, command.output, false);
    else if (command.vector)
        outcome = CardExport::ExportVectorPdf(doc, command.output, false);
    else if (command.sections)
        outcome = CardExport::WriteSectionPictures(doc, command.output, k, false, false);
    else
        outcome = CardExport::ExportSheets(doc, command.output, k, kind == OutputKind::Pictures, false);
    if (outcome == CardExport::Outcome::Written)
        return 0;
    return fail(cannotWrite(command.output, prompt.take()));
}

int printCard(const CommandLine& command, BatchPrompt& prompt)
{
    CQuindleDoc doc;
    if (const int rc = readCard(command.card, doc))
        return rc;
    QPrinter printer(QPrinter::HighResolution);
    if (command.action == CommandLine::Action::PrintTo) {
        if (!QPrinterInfo::availablePrinterNames().contains(command.printer))
            return fail(QStringLiteral("There is no printer named \"%1\".").arg(command.printer));
        printer.setPrinterName(command.printer);
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            return fail(QStringLiteral("There is no default printer."));
        printer.setPrinterName(defaultPrinter.printerName());
    }
    const QString reminder = FoldImposition::TwoSidedReminder(doc.FoldType());
    if (!reminder.isEmpty())
        note(QStringLiteral("This card prints on both sides of the sheet: ") +
             oneLine(reminder.section(QLatin1Char('\n'), 0, 0)));
    const bool printed = CardPrinter::PrintAll(printer, doc);
    // The printer's paper, when it has none of the card's size.
    for (const QString& m : prompt.take())
        note(oneLine(m));
    return printed ? 0 : fail(QStringLiteral("Printing %1 failed.").arg(command.card));
}

} // namespace

int RunBatch(const CommandLine& command)
{
    BatchPrompt prompt;
    Prompt::install(&prompt);
    int rc = 1;
    switch (command.action) {
    case CommandLine::Action::Export:
        rc = exportCard(command, prompt);
        break;
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo:
        rc = printCard(command, prompt);
        break;
    default:
        rc = fail(CommandLine::Usage());
        break;
    }
    Prompt::install(nullptr);
    return rc;
}
