#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CElement;
class CQuindleDoc;

namespace NsSemSDK {
class ISpellCheck;
}

// The spell check of a whole card: every word of every text element, in the
// card's order, against the spelling library's dictionary and the user's own
// words. A word the dictionary does not know is put to the user (Asker),
// who leaves it, replaces it, learns it or stops the check.
namespace CardSpellCheck {

inline const QString kCancelledText = QStringLiteral("Spelling check is canceled.");
inline const QString kCompletedText = QStringLiteral("Spelling check is completed.");
inline const QString kDictionaryErrorText =
    QStringLiteral("\n\nUnexpected Dictionary Error: You may close the program and try again.");
// Longer words are taken as they are; at most this many suggestions are shown.
constexpr int kLongestWord = 250;
constexpr int kMostSuggestions = 15;

struct Question
{
    QString word;                      // the questioned word, cleaned
    QString text;                      // the element's whole text, as it is now
    QStringList suggestions;           // in the dictionary's order, at most kMostSuggestions
    const CElement* element = nullptr; // the text element the word stands in
};

struct Answer
{
    enum Kind
    {
        Leave,   // go on with the next word
        Replace, // replace the word (every whole-word occurrence in the element)
        Learn,   // add the word to the user's dictionary; it is accepted from now on
        Cancel,  // stop the whole check; replacements so far stay
    };
    Kind kind = Leave;
    QString replacement;
};

using Asker = std::function<Answer(const Question&)>;

// The program's dictionary folder, "LDB" beside it.
QString DictionaryFolder();
// The user's own dictionary, in the user's data folder.
QString UserDictionaryPath();

// Whether `checker` accepts `word` in lower case, capitalised or as written
// (so LONDON passes as London, and teh does not). Words longer than
// kLongestWord are accepted without asking.
bool Accepted(NsSemSDK::ISpellCheck& checker, const QString& word);

enum class Outcome
{
    Completed,
    Cancelled,
    Failed, // the library failed; the user has been told
};

// Checks the card and tells the user how it ended ("Spelling check is
// completed." or "... canceled.", or the library's error). Each replacement
// is an edit of the card: undo snapshot, new text, card modified, views
// redrawn.
Outcome Run(CQuindleDoc& doc, const Asker& ask, const QString& folder = DictionaryFolder(),
            const QString& userDictionary = UserDictionaryPath());

} // namespace CardSpellCheck
