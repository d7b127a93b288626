#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The small text format every content description is written in: one entry
// a line, a keyword, then words and key=value options. Words with blanks go
// in double quotes ("Happy Birthday"), where \n is a line break and \" a
// quote; # starts a comment outside quotes. Which keywords a file knows and
// how entries group is up to the maker that reads it.
//
//     greeting "Birthday Script"  text="Happy\nBirthday"  font="Dancing Script"  size=150
//
// Every fault names the file and line, so a designer finds the typo at once.
class SourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SourceEntry
{
    QString file;
    int line = 0;
    QString keyword;
    QStringList words;
    QHash<QString, QString> options;

    // Throws a SourceError that names this entry's place.
    [[noreturn]] void Fail(const QString& what) const;

    bool Has(const QString& key) const { return options.contains(key); }
    // The word at `index`; a fault when there is none.
    QString Word(int index) const;
    QString Text(const QString& key, const QString& fallback = QString()) const;
    // Required values: a fault when missing or malformed.
    QString RequiredText(const QString& key) const;
    double Number(const QString& key, double fallback) const;
    double RequiredNumber(const QString& key) const;
    int Int(const QString& key, int fallback) const { return int(Number(key, fallback)); }
    QColor Color(const QString& key, const QColor& fallback) const;
    QColor RequiredColor(const QString& key) const;
    // A comma-separated list of colours ("#fff,#f0a").
    QList<QColor> Colors(const QString& key) const;
    // A comma-separated list of numbers ("40,300,380,360").
    QList<double> Numbers(const QString& key) const;
    // A flag is a bare word among the words ("bold", "italic").
    bool Flag(const QString& word) const { return words.contains(word); }

    // Options the maker does not know are a typo, not something to skip.
    void CheckOptions(const QStringList& known) const;
};

namespace SourceFile {

// Reads every entry of a file. Throws SourceError.
QList<SourceEntry> Read(const QString& path);
// Splits one line into an entry (keyword empty for a blank line).
SourceEntry ParseLine(const QString& text, const QString& file, int line);
// "#rrggbb" or "#aarrggbb"; invalid colour on anything else.
QColor ParseColor(const QString& text);

} // namespace SourceFile
