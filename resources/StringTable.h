#pragma once

#include <QString>

// The string table: the program's titles and the texts that go with each
// command, a prompt for the status bar and, for most toolbar commands, a
// short tooltip.
namespace Strings {

// The application's title (the caption of message boxes).
inline const QString kAppTitle = QStringLiteral("Mirthel");
// The main window's own title; the active card's title follows it.
inline const QString kFrameTitle = QStringLiteral("Quenlow Mirthel ");
// The message pane's text while nothing else is shown.
inline const QString kIdleMessage = QStringLiteral("Ready");

// The card document: new cards are titled kDocName + a running number; the
// open and save dialogs offer kDocFilter.
inline const QString kDocName = QStringLiteral("Mirthdoc");
inline const QString kDocFilter = QStringLiteral("Quenlow Mirthdoc Files (*.mrtc)");

struct CommandText
{
    QString prompt;  // the status bar's text while the command is highlighted
    QString tooltip; // empty: the command has no tooltip of its own
};

// The texts of a command; both empty when the table has no entry for it.
CommandText ForCommand(int id);

} // namespace Strings
