#include "app/BatchCommands.h"

#include "app/CommandLine.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "platform/Prompt.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// Reads CARD and writes it again as a current card file.
int exportCard(const CommandLine& command)
{
    // Refuse before reading: the card's own messages would only confuse.
    if (QFileInfo::exists(command.output) && !command.overwrite)
        return fail(QStringLiteral("%1 exists; add --overwrite to replace it.").arg(command.output));
    CQuindleDoc doc;
    switch (CardFile::Read(command.card, doc)) {
    case CardFile::ReadStatus::CannotOpen:
        return fail(QStringLiteral("Cannot open the card file %1.").arg(command.card));
    case CardFile::ReadStatus::Damaged:
        // The reader has shown its message; a half-read card is not exported.
        return fail(QStringLiteral("%1 could not be read whole; nothing was written.").arg(command.card));
    case CardFile::ReadStatus::Ok:
        break;
    }
    if (!CardFile::Write(command.output, doc))
        return fail(QStringLiteral("Could not write %1.").arg(command.output));
    return 0;
}

} // namespace

int RunBatch(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Export: {
        const QString suffix = QFileInfo(command.output).suffix().toLower();
        if (suffix == QLatin1String("mrtc") || suffix == QLatin1String("mrtt"))
            return exportCard(command);
        return fail(QStringLiteral("Cannot export to \"%1\": the output must end in .mrtc or .mrtt.")
                        .arg(command.output));
    }
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo:
        return fail(QStringLiteral("Printing from the command line is not available in this version."));
    default:
        return fail(CommandLine::Usage());
    }
}
