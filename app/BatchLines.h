#pragma once

#include "platform/FileOutcome.h"

#include <QString>

// The command line's one line about a card read or an export, made from
// the outcome alone. The window's message boxes say the same things in
// words of their own; rewording a box changes nothing here, and a script
// that reads these lines keeps working.
namespace BatchLines {

// Why the card `card` could not be read: "Cannot open the card file ...",
// "... is damaged: the card's fold and sheet size were lost; ..." for a
// card's file cut short before them, or "... is not a card file, or it is
// damaged; nothing was written.".
QString CannotRead(const FileOutcome& read, const QString& card);

// The note on a card read whole from `card`, naming it; empty when there
// is none.
QString ReadNote(const FileOutcome& read, const QString& card);

// "Could not write OUT: why." for an export to `output` that failed.
QString CannotWrite(const FileOutcome& outcome, const QString& output);

// The same for a web page `output`, whose own file and template are named
// as the page's.
QString CannotWriteWebPage(const FileOutcome& outcome, const QString& output);

} // namespace BatchLines
