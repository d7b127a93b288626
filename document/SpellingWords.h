#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the spell check cuts a text into words and which words it asks the
// dictionary about. Letters and digits are Unicode letters and digits, so
// café, naïve and Zoë are words of their own.
namespace SpellingWords {

// One blank-separated piece of a text and the word cleaned out of it.
struct Word
{
    qsizetype start = 0;  // where the cleaned word starts in the text
    qsizetype length = 0; // its length (0 when the piece holds no letter)
    QString text;         // the cleaned word
};

// The words of `text` in order: line breaks and tabs count as blanks, each
// blank-separated piece is cleaned (Clean) and keeps its place in the text.
QList<Word> Words(const QString& text);

// A piece of text cut to the word in it: empty when it holds no letter;
// otherwise the span from its first to its last letter or digit, without a
// possessive 's or ’s at its end ("(Mary's)," gives Mary).
QString Clean(const QString& piece);

// The word the dictionary is asked about: a single blank for an ordinal
// number (21st), an e-mail address, a web address or a piece of a script
// written without blanks between words (Chinese, Japanese, Thai, ...),
// which are never questioned; else the word unchanged.
QString Filter(const QString& word);

// `text` with every whole-word `word` replaced by `replacement`: an
// occurrence inside a longer word (teh in tehran) stays.
QString ReplaceWholeWord(const QString& text, const QString& word, const QString& replacement);

// Whether `word` stands in `text` as a whole word.
bool ContainsWholeWord(const QString& text, const QString& word);

} // namespace SpellingWords
