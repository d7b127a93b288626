#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// What came of writing or reading files (an export, a card file, a web
// page): whether it happened and, when it did not, why, in terms a program
// can act on. Whoever writes or reads the files only says what happened; the
// window turns an outcome into its messages and the command line into its
// one line, each in its own words, so that rewording a message box changes
// nothing the command line prints.
struct FileOutcome
{
    enum class Status
    {
        Done,    // every file was written, or the card read whole
        Refused, // an existing file was kept, as the caller asked; the other files were written
        Failed,  // nothing was put in place (a card read holds what came before the fault)
    };

    enum class Reason
    {
        None,
        Kept,              // an existing file the caller chose to keep (Refused)
        CannotOpen,        // a file to read could not be opened; `why` says why
        Damaged,           // a file read is damaged, empty or holds nothing of ours
        CannotWrite,       // a file could not be written whole; `why` has the system's words
        TooLarge,          // its pictures would have more pixels than an export may hold; see `size`
        LibraryMissing,    // the PDF library could not be loaded
        LibraryIncomplete, // the PDF library lacks one of its entry points
        NotCreated,        // the PDF library made no document
        Unexpected,        // anything else: an exception, no private folder for the page pictures
    };

    // What a reader notes without failing.
    enum class Warning
    {
        EarlierVersion, // the card was made by an earlier version of the program
        LayoutLost,     // a damaged card ended before its fold and sheet: they are to be chosen again
    };

    Status status = Status::Done;
    Reason reason = Reason::None;
    QString file;        // the file the reason is about
    QString why;         // the system's or the library's words for it; empty when it gave none
    QSize size;          // TooLarge: the size of the picture refused
    QStringList written; // the files put in place, in the order of their set
    QList<Warning> warnings;

    bool done() const { return status == Status::Done; }
    bool failed() const { return status == Status::Failed; }
    bool has(Warning warning) const { return warnings.contains(warning); }

    // A failure for `reason`, about `file`.
    static FileOutcome Failure(Reason reason, const QString& file, const QString& why = QString());
    // Done, with `file` written.
    static FileOutcome Wrote(const QString& file);
};
