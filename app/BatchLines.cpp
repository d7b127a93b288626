/*
 * Words the one-line messages the batch commands print about a card read or an output written. The
 * functions only build text from a FileOutcome; the caller prints it and picks the exit status.
 * Write failures all end in cannotWrite: CannotWriteWebPage words its own reasons first and passes
 * the rest to CannotWrite, which asks reasonOf.
 */
#include "app/BatchLines.h"

#include "export/CardExport.h"

#include <QDir>

namespace {

using Reason = FileOutcome::Reason;

// The reason as the end of a sentence: on one line, with its full stop.
QString sentence(const QString& text)
{
    // Line breaks and runs of spaces become single spaces, so "Disk full" and a line break come
    // out as "Disk full." An empty text stays empty, which cannotWrite tests for.
    QString line = text.simplified();
    if (!line.isEmpty() && !line.endsWith(QLatin1Char('.')) && !line.endsWith(QLatin1Char('!')))
        line += QLatin1Char('.');
    return line;
}

// What the export's outcome says went wrong, in the command line's words;
// empty when there is nothing to add to "Could not write".
QString reasonOf(const FileOutcome& outcome)
{
    switch (outcome.reason) {
    case Reason::CannotWrite:
        return outcome.why;
    case Reason::TooLarge:
        // The limit is shown in whole millions; the integer division drops any remainder.
        return QStringLiteral(
                   "The picture would be %1 x %2 pixels, more than the %3 million pixels an export "
                   "can hold. Please choose a lower resolution.")
            .arg(outcome.size.width())
            .arg(outcome.size.height())
            .arg(CardExport::kLargestPicturePixels / 1'000'000);
    case Reason::LibraryMissing:
        return QStringLiteral("Could not load PDF lib");
    case Reason::LibraryIncomplete:
        return QStringLiteral("1 Could not load a function from PDF lib");
    case Reason::NotCreated:
        return QStringLiteral("Could not create PDF file");
    default:
        return QString();
    }
}

QString cannotWrite(const QString& output, const QString& why)
{
    const QString reason = sentence(why);
    if (reason.isEmpty())
        return QStringLiteral("Could not write %1.").arg(output);
    // Both values go in with one arg call, so a %2 inside a file name is left as it is.
    return QStringLiteral("Could not write %1: %2").arg(output, reason);
}

} // namespace

namespace BatchLines {

QString CannotRead(const FileOutcome& read, const QString& card)
{
    if (read.reason == Reason::CannotOpen)
        return QStringLiteral("Cannot open the card file %1: %2").arg(card, read.why);
    // A half-read card is not exported.
    if (read.has(FileOutcome::Warning::LayoutLost))
        return QStringLiteral("%1 is damaged: the card's fold and sheet size were lost; nothing was written.")
            .arg(card);
    return QStringLiteral("%1 is not a card file, or it is damaged; nothing was written.").arg(card);
}

QString ReadNote(const FileOutcome& read, const QString& card)
{
    // Other warnings give an empty line, and readCard prints nothing for it.
    if (!read.has(FileOutcome::Warning::EarlierVersion))
        return QString();
    return card + QStringLiteral(": This file is created with an earlier version of Quenlow Mirthel. You can "
                                 "open it, but after you save the file you have to use this version or the "
                                 "latest version to modify your card.");
}

QString CannotWrite(const FileOutcome& outcome, const QString& output)
{
    return cannotWrite(output, reasonOf(outcome));
}

QString CannotWriteWebPage(const FileOutcome& outcome, const QString& output)
{
    const QString file = QDir::toNativeSeparators(outcome.file);
    switch (outcome.reason) {
    case Reason::CannotOpen:
        // Here outcome.file is the template, not the page. reasonOf has no words for this reason,
        // so CannotWrite would name the output and nothing more.
        return cannotWrite(
            output,
            QStringLiteral("The web page template could not be read: %1 No web page was written.").arg(file));
    case Reason::Damaged:
        return cannotWrite(
            output, QStringLiteral("The web page template is empty or damaged: %1 No web page was written.")
                        .arg(file));
    case Reason::CannotWrite:
        // Only a failure on the page itself is worded here; for another file the break leads to
        // CannotWrite, which adds just outcome.why.
        if (outcome.file == output)
            return cannotWrite(
                output, QStringLiteral("The web page could not be written: %1 %2").arg(file, outcome.why));
        break;
    default:
        break;
    }
    return CannotWrite(outcome, output);
}

} // namespace BatchLines
