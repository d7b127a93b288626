#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
//
//   greeting                       a new card
//   greeting CARD...               open those cards
//   greeting --export CARD OUT [--dpi N] [--sections] [--vector] [--overwrite]
//   greeting --print CARD          print on the default printer
//   greeting --print-to PRINTER CARD
//   greeting --version | --help
//
// The export and print forms run without a window and need no display.
struct CommandLine
{
    enum class Action
    {
        NewCard,
        OpenCard,
        Export,
        Print,
        PrintTo,
        Help,
        Version,
        Invalid
    };

    Action action = Action::NewCard;
    QString card;      // the card file named (the first, when several are opened)
    QStringList cards; // OpenCard: every card file named, in order
    QString output;    // --export: the file to write
    // The card and the output as they were given, in the file system's
    // encoding. A name whose bytes are not text in it decodes to another
    // name (the bad bytes become U+FFFD), which would read or write some
    // other file: such a name differs from QFile::encodeName(card) or
    // QFile::encodeName(output) here, and is refused. Null when not known
    // (a command line made in the program).
    QByteArray cardBytes;
    QByteArray outputBytes;
    QString printer; // --print-to: the printer's name
    int dpi = 300;   // --export: 100 to 600
    bool sections = false;
    bool vector = false; // --export to a PDF: drawings instead of pictures
    bool overwrite = false;
    QString error; // for Invalid: what was wrong

    // Parses the arguments after the program name.
    static CommandLine Parse(const QStringList& arguments);
    // The same for the arguments as the system handed them over (main's
    // argv after the program name), each in the file system's encoding.
    static CommandLine Parse(const QList<QByteArray>& arguments);

    // Whether the card, and the output, name the files that were named.
    bool CardNameIsFaithful() const;
    bool OutputNameIsFaithful() const;

    // True for the forms that need no window.
    bool IsBatch() const
    {
        return action == Action::Export || action == Action::Print || action == Action::PrintTo ||
               action == Action::Help || action == Action::Version || action == Action::Invalid;
    }

    // The usage text (--help, and after a mistaken command line); the
    // README shows the same text.
    static QString Usage();

private:
    // `given`: the arguments' own bytes, when known.
    static CommandLine parse(const QStringList& arguments, const QList<QByteArray>* given);
};
