#include "app/BatchLines.h"

namespace BatchLines {

QString CannotRead(const FileOutcome& read, const QString& card)
{
    if (read.reason == FileOutcome::Reason::CannotOpen)
        return QStringLiteral("Cannot open the card file %1: %2").arg(card, read.why);
    // A half-read card is not exported.
    return QStringLiteral("%1 is not a card file, or it is damaged; nothing was written.").arg(card);
}

QString ReadNote(const FileOutcome& read, const QString& card)
{
    if (!read.has(FileOutcome::Warning::EarlierVersion))
        return QString();
    return card + QStringLiteral(": This file is created with an earlier version of Quenlow Mirthel. You can "
                                 "open it, but after you save the file you have to use this version or the "
                                 "latest version to modify your card.");
}

} // namespace BatchLines
