#include "app/BatchCommands.h"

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

// On the command line nobody answers questions: messages and warnings go to
// standard error, success notes are left out, and an existing file is never
// replaced unless --overwrite said so (then nobody is asked at all).
class BatchPrompt : public Prompt
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon) override
    {
        if (icon != Icon::Information || buttons != Buttons::Ok)
            std::fprintf(stderr, "%s\n", qPrintable(text));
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
};

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

const QStringList kPictureTypes = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("tif"),
                                   QStringLiteral("tiff")};

// Reads the card named on the command line; 0 when it could be read whole.
int readCard(const QString& path, CQuindleDoc& doc)
{
    switch (CardFile::Read(path, doc)) {
    case CardFile::ReadStatus::CannotOpen:
        return fail(QStringLiteral("Cannot open the card file %1.").arg(path));
    case CardFile::ReadStatus::Damaged:
        // The reader has shown its message; a half-read card is not exported.
        return fail(QStringLiteral("%1 could not be read whole; nothing was written.").arg(path));
    case CardFile::ReadStatus::Ok:
        break;
    }
    return 0;
}

int status(CardExport::Outcome outcome, const QString& output)
{
    switch (outcome) {
    case CardExport::Outcome::Written:
        return 0;
    case CardExport::Outcome::Declined:
        return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(output));
    case CardExport::Outcome::Failed:
        return 1;
    }
    return 1;
}

int exportCard(const CommandLine& command)
{
    CQuindleDoc doc;
    if (const int rc = readCard(command.card, doc))
        return rc;

    const QString suffix = QFileInfo(command.output).suffix().toLower();
    const float k = float(command.dpi) / 100.0f;
    const bool ask = !command.overwrite;

    if (suffix == QLatin1String("mrtc") || suffix == QLatin1String("mrtt")) {
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures, not card files."));
        if (QFileInfo::exists(command.output) && ask)
            return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(command.output));
        if (!CardFile::Write(command.output, doc))
            return fail(QStringLiteral("Could not write %1.").arg(command.output));
        return 0;
    }
    if (suffix == QLatin1String("pdf")) {
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures, not a PDF file."));
        if (QFileInfo::exists(command.output) && ask)
            return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(command.output));
        doc.PrepareForDrawing();
        return status(CardExport::ExportSheets(doc, command.output, k, false, false), command.output);
    }
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        if (command.sections)
            return fail(QStringLiteral("--sections writes pictures; a web page always has one per section."));
        // Nothing is replaced without --overwrite: not the page, nor a picture.
        if (ask) {
            for (const QString& file : WebPage::FilesWritten(command.output, doc.FoldType())) {
                if (QFileInfo::exists(file))
                    return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(file));
            }
        }
        doc.PrepareForDrawing();
        return status(WebPage::Export(doc, command.output, false), command.output);
    }
    if (kPictureTypes.contains(suffix)) {
        doc.PrepareForDrawing();
        if (command.sections)
            return status(CardExport::WriteSectionPictures(doc, command.output, k, false, ask),
                          command.output);
        return status(CardExport::ExportSheets(doc, command.output, k, true, ask), command.output);
    }
    return fail(
        QStringLiteral("Cannot export to \"%1\": the output must end in .mrtc, .mrtt, .pdf, .html, .htm, "
                       ".bmp, .jpg, .jpeg, .gif, .png, .tif or .tiff.")
            .arg(command.output));
}

int printCard(const CommandLine& command)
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
        std::fprintf(stderr, "This card prints on both sides of the sheet: %s\n",
                     qPrintable(reminder.section(QLatin1Char('\n'), 0, 0)));
    if (!CardPrinter::PrintAll(printer, doc))
        return fail(QStringLiteral("Printing failed."));
    return 0;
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
        rc = printCard(command);
        break;
    default:
        rc = fail(CommandLine::Usage());
        break;
    }
    Prompt::install(nullptr);
    return rc;
}
