/*
 * Loads the dictionary once, then takes the words of each text element in turn through filtering,
 * the dictionary and, if still unknown, the user. Run drives the loop, checkWord decides whether a
 * word is worth a question, and Accepted tries its spellings. Replacements build up in a working
 * copy of the element's text, and each is written back to the card as its own edit, so stopping
 * early or a library error leaves the earlier ones in place.
 */
#include "document/CardSpellCheck.h"

#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/SpellingWords.h"
#include "elements/ElementKind.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompt.h"
#include "platform/WaitCursor.h"
#include "spellchecker/NsSemSDK.h"

#include <QStandardPaths>
#include <exception>

namespace {

using NsSemSDK::Owned;

QString capitalised(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1).toLower();
}

// Asks the user about `word` when the dictionary does not know it.
CardSpellCheck::Answer checkWord(NsSemSDK::IDestructible* database, const QString& word, const QString& text,
                                 const CElement& element, const CardSpellCheck::Asker& ask)
{
    if (word.size() > CardSpellCheck::kLongestWord)
        return {};
    // A new checker for each word, over the one database Run loaded, so words learned during the
    // run go into the same database the next checker is made from.
    Owned<NsSemSDK::ISpellCheck> checker(NsSemSDK::CreateSpellChecker(database, 0));
    if (CardSpellCheck::Accepted(*checker, word))
        return {};
    checker->PrepareSuggestions();
    NsSemSDK::ISuggestionList* raw = nullptr;
    const int result = checker->Check(word, &raw);
    // Taken over before the result is looked at, so that the early return below does not leave the
    // list without an owner.
    Owned<NsSemSDK::ISuggestionList> suggestions(raw);
    if (result == NsSemSDK::ISpellCheck::NoObjection || result == NsSemSDK::ISpellCheck::Correct)
        return {};
    CardSpellCheck::Question question{word, text, {}, &element};
    // No list counts as no suggestions, and the question is still asked; a list of 40 is cut to
    // 15.
    const int count = suggestions ? std::min(suggestions->Count(), CardSpellCheck::kMostSuggestions) : 0;
    for (int i = 0; i < count; ++i)
        question.suggestions << suggestions->Item(i, 0);
    return ask(question);
}

} // namespace

namespace CardSpellCheck {

QString DictionaryFolder()
{
    return ProgramFile(QStringLiteral("/LDB"));
}

QString UserDictionaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/SpellChecker/user.src");
}

bool Accepted(NsSemSDK::ISpellCheck& checker, const QString& word)
{
    if (word.size() > kLongestWord)
        return true;
    // LONDON is tried as london, then London, and stops at the first spelling found correct. The
    // word as written comes last, for mixed forms that the first two would flatten.
    for (const QString& spelling : {word.toLower(), capitalised(word), word}) {
        if (checker.Check(spelling, nullptr) == NsSemSDK::ISpellCheck::Correct)
            return true;
    }
    return false;
}

Outcome Run(CQuindleDoc& doc, const Asker& ask, const QString& folder, const QString& userDictionary)
{
    Owned<NsSemSDK::IDestructible> database;
    try {
        {
            // Shown for the load alone: the inner block ends before the first question can come
            // up.
            WaitCursor wait;
            database.reset(NsSemSDK::LoadSpellCheckerDB(folder, userDictionary));
        }
        // The list may change under us only through our own replacements,
        // which change texts, not the list; a copy keeps it simple anyway.
        const QList<ElementPtr> elements = doc.Elements();
        for (const ElementPtr& element : elements) {
            if (element->m_kind != Kind::Text)
                continue;
            QString working = element->m_text;
            // The words are cut once, from the text before any replacement. Their start positions
            // no longer fit once a replacement changes the length, so what follows goes by w.text
            // and never by position.
            for (const SpellingWords::Word& w : SpellingWords::Words(working)) {
                // A word replaced a moment ago (every occurrence goes at once)
                // is not put to the user again.
                if (!w.text.isEmpty() && !SpellingWords::ContainsWholeWord(working, w.text))
                    continue;
                const Answer answer = checkWord(database.get(), SpellingWords::Filter(w.text.trimmed()),
                                                working, *element, ask);
                switch (answer.kind) {
                case Answer::Leave:
                    break;
                case Answer::Learn:
                    NsSemSDK::AddToUserDictionary(database.get(), w.text);
                    break;
                case Answer::Cancel:
                    Prompt::message(kCancelledText, Prompt::Icon::Warning);
                    return Outcome::Cancelled;
                case Answer::Replace:
                    // An empty or unchanged replacement counts as leaving the word, so no edit is
                    // made for it.
                    if (answer.replacement.isEmpty() || answer.replacement == w.text)
                        break;
                    working = SpellingWords::ReplaceWholeWord(working, w.text, answer.replacement);
                    {
                        // The edit is opened while the element still holds the old text and
                        // committed after the new one is in; keep this order, as the undo snapshot
                        // has to show the card before the change.
                        CardEdit edit(doc);
                        element->m_text = working;
                        edit.Commit();
                        break;
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        Prompt::message(QString::fromLocal8Bit(e.what()) + kDictionaryErrorText, Prompt::Icon::Error);
        return Outcome::Failed;
    }
    Prompt::message(kCompletedText, Prompt::Icon::Information);
    return Outcome::Completed;
}

} // namespace CardSpellCheck
