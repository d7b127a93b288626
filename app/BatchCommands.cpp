#include "app/BatchCommands.h"
#include "export/Imposition.h"

#include "app/BatchLines.h"
#include "app/CommandLine.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/CardExport.h"
#include "export/FoldImposition.h"
#include "export/WebPage.h"
#include "platform/Prompt.h"
#include "view/CardPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

namespace {

// On the command line nobody answers questions, and the window's messages
// (several lines, some of them about the window's own choices) would not
// say which file they are about. The exports and the card file say what
// came of them and the batch writes one line of its own for each outcome
// (BatchLines); what printing would have shown is kept for its lines.
// Questions get the cautious answer: an existing file is never replaced on
// a question (the batch checks for existing files itself, before writing
// anything).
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
    // Nobody is there to choose: the way out.
    int choose(const Choice& question) override { return int(question.choices.size()) - 1; }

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

// The export the command asks for, of a PDF or pictures.
CardExport::Options exportOptions(const CommandLine& command, OutputKind kind)
{
    using Output = CardExport::Options::Output;
    CardExport::Options options;
    if (kind == OutputKind::Pdf)
        options.output = command.vector ? Output::VectorPdf : Output::SheetPdf;
    else
        options.output = command.sections ? Output::SectionPictures : Output::SheetPictures;
    options.factor = float(command.dpi) / 100.0f;
    return options;
}

// The files an export to the command's output writes.
QStringList outputFiles(const CommandLine& command, const CQuindleDoc& doc, OutputKind kind)
{
    switch (kind) {
    case OutputKind::WebPage:
        return WebPage::FilesWritten(command.output, doc.FoldType());
    case OutputKind::Pdf:
    case OutputKind::Pictures:
        return CardExport::Files(doc, command.output, exportOptions(command, kind));
    case OutputKind::CardFile:
    case OutputKind::Unknown:
        break;
    }
    return {command.output};
}

// Writes the card as the command says, once every check has passed.
int writeOutput(const CommandLine& command, CQuindleDoc& doc, OutputKind kind)
{
    if (kind == OutputKind::CardFile) {
        const FileOutcome written = CardFile::Write(command.output, doc);
        return written.failed() ? fail(BatchLines::CannotWrite(written, command.output)) : 0;
    }
    doc.PrepareForDrawing();
    if (kind == OutputKind::WebPage) {
        const FileOutcome written = WebPage::Export(doc, command.output);
        return written.failed() ? fail(BatchLines::CannotWriteWebPage(written, command.output)) : 0;
    }
    const FileOutcome written = CardExport::Export(doc, command.output, exportOptions(command, kind));
    return written.failed() ? fail(BatchLines::CannotWrite(written, command.output)) : 0;
}

// A name given in bytes that are no text in the file system's encoding
// reaches the program as another name; reading or writing under it would
// touch some other file (or make one nobody asked for).
QString notTextLine(const QString& name, const CommandLine& command)
{
    return QStringLiteral("The name %1 is not valid text in the file system's encoding; %2.")
        .arg(name, command.action == CommandLine::Action::Export ? QStringLiteral("nothing was written")
                                                                 : QStringLiteral("nothing was printed"));
}

int readNamedCard(const CommandLine& command, CQuindleDoc& doc)
{
    if (!command.CardNameIsFaithful())
        return fail(notTextLine(command.card, command));
    return readCard(command.card, doc);
}

int exportCard(const CommandLine& command)
{
    if (!command.OutputNameIsFaithful())
        return fail(notTextLine(command.output, command));
    CQuindleDoc doc;
    if (const int rc = readNamedCard(command, doc))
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

    return writeOutput(command, doc, kind);
}

int printCard(const CommandLine& command, BatchPrompt& prompt)
{
    CQuindleDoc doc;
    if (const int rc = readNamedCard(command, doc))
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
        rc = exportCard(command);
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
