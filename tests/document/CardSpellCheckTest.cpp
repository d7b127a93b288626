// The spell check of a card against the real dictionary (Debian's en_US,
// which the program's LDB folder points at) and the user's own words.
#include "document/CardSpellCheck.h"
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/RecordingPrompt.h"
#include "spellchecker/NsSemSDK.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Answer = CardSpellCheck::Answer;

// Returns the element itself, which the document shares, so a test can read m_text after the check
// and see what a replacement did to it.
std::shared_ptr<CText> addText(CQuindleDoc& doc, const QString& text, int section = 1)
{
    auto t = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 200));
    t->m_text = text;
    t->m_section = section;
    doc.AddElement(t);
    return t;
}

// Gives each test its own document, list of questions and user dictionary. Run drives the check
// with scripted answers, Questioned turns what was asked into a plain word list, and m_prompt
// holds the messages shown on the way.
class SpellCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so a word learned in one test can't be accepted in
        // another.
        m_folder = TestSupport::FreshFolder(
            QStringLiteral("spell-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Only the path is formed here. The check gets it as the user's dictionary, and the
        // learning test reads that file back.
        m_user = m_folder + QStringLiteral("/SpellChecker/user.src");
    }

    // Runs the check; every question is recorded and answered from `answers`
    // (then left alone).
    CardSpellCheck::Outcome Run(QList<Answer> answers = {},
                                const QString& folder = CardSpellCheck::DictionaryFolder())
    {
        // The answers are taken from Run's own copy of the list, so the caller's list stays whole.
        // Once it is used up, a default Answer leaves the word as it is.
        return CardSpellCheck::Run(
            m_doc,
            [&](const CardSpellCheck::Question& q) {
                // Questions pile up over several runs in one test, so a test that wants only the
                // second run's must clear the list first.
                m_questions << q;
                return answers.isEmpty() ? Answer{} : answers.takeFirst();
            },
            folder, m_user);
    }

    // The words stand in the order they were asked, so comparing the list also checks the order
    // and that no word was asked twice.
    QStringList Questioned() const
    {
        QStringList words;
        for (const CardSpellCheck::Question& q : m_questions)
            words << q.word;
        return words;
    }

    // Not handed to Run: the tests read from it afterwards which messages the check showed and
    // with which icon.
    RecordingPrompt m_prompt;
    CQuindleDoc m_doc;
    QList<CardSpellCheck::Question> m_questions;
    QString m_folder;
    QString m_user;
};

} // namespace

TEST_F(SpellCheck, EachUnknownWordIsQuestionedInTurnAndAReplacementIsAnEdit)
{
    auto text = addText(m_doc, QStringLiteral("Helo wrold"));
    // One answer for two unknown words: "Helo" becomes "hello", while "wrold" gets the default
    // answer and stays.
    EXPECT_EQ(Run({Answer{Answer::Replace, QStringLiteral("hello")}}), CardSpellCheck::Outcome::Completed);
    EXPECT_EQ(Questioned(), (QStringList{"Helo", "wrold"}));
    EXPECT_EQ(text->m_text, QStringLiteral("hello wrold"));
    // The second question shows the text as it is after the first answer.
    EXPECT_EQ(m_questions.value(1).text, QStringLiteral("hello wrold"));
    EXPECT_TRUE(m_questions.value(0).suggestions.contains(QStringLiteral("Hello")));
    EXPECT_LE(m_questions.value(0).suggestions.size(), CardSpellCheck::kMostSuggestions);
    EXPECT_EQ(m_prompt.texts(), QStringList{CardSpellCheck::kCompletedText});
    EXPECT_EQ(m_prompt.shown().value(0).icon, Prompt::Icon::Information);
    // Like any edit, the replacement marks the card and can be undone.
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_TRUE(m_doc.CanUndo());
}

TEST_F(SpellCheck, TheQuestionNamesItsElementAndOffersTheDictionarysBestFirst)
{
    addText(m_doc, QStringLiteral("Hello"));
    // In section 3, behind a clean text in section 1, so the question must find the right element
    // and not just the first one.
    auto text = addText(m_doc, QStringLiteral("Have a wonderfull day"), 3);
    EXPECT_EQ(Run(), CardSpellCheck::Outcome::Completed);
    ASSERT_EQ(Questioned(), QStringList{QStringLiteral("wonderfull")});
    EXPECT_EQ(m_questions[0].element, text.get());
    const QStringList offered = m_questions[0].suggestions;
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), QStringLiteral("wonderful"));
    // indexOf gives -1 for a missing entry, so this also requires "wonder full" to be among the
    // suggestions, behind the better match.
    EXPECT_LT(offered.indexOf(QStringLiteral("wonderful")), offered.indexOf(QStringLiteral("wonder full")));
}

TEST_F(SpellCheck, PossessivesBracketsOrdinalsAddressesAndCapitalsAreNotQuestioned)
{
    // The carriage return, line feed and tab are part of the test: they must part words just as
    // blanks do.
    addText(m_doc,
            QStringLiteral("Mary's (word), the 21st of May\r\nmary@example.org\twww.example.com LONDON "
                           "London's https://example.net Hello"));
    EXPECT_EQ(Run(), CardSpellCheck::Outcome::Completed);
    EXPECT_TRUE(Questioned().isEmpty()) << Questioned().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(SpellCheck, AReplacementChangesWholeWordsOnlyAndIsNotAskedAgain)
{
    auto text = addText(m_doc, QStringLiteral("teh cat in tehran saw teh dog"));
    // One answer is enough for both places. A second question would get the default answer and
    // show up in the list below.
    Run({Answer{Answer::Replace, QStringLiteral("the")}});
    EXPECT_EQ(text->m_text, QStringLiteral("the cat in tehran saw the dog"));
    // The second teh went with the first (tehran passes as Tehran).
    EXPECT_EQ(Questioned(), QStringList{"teh"});
}

TEST_F(SpellCheck, AccentedWordsAreWholeWords)
{
    // A dictionary of the folder's own that knows café, naïve and Zoë.
    auto text = addText(m_doc, QStringLiteral("café naïve Zoë hello"));
    // The first run must ask nothing, which also leaves the list empty for the second run without
    // clearing it.
    EXPECT_EQ(Run({}, TestSupport::Fixture(QStringLiteral("spelling"))), CardSpellCheck::Outcome::Completed);
    EXPECT_TRUE(Questioned().isEmpty()) << Questioned().join(QLatin1Char(' ')).toStdString();

    // Against en_US, which knows none of them, the whole word is questioned.
    Run();
    EXPECT_EQ(Questioned(), (QStringList{"café", "naïve", "Zoë"}));
}

TEST_F(SpellCheck, ALearnedWordIsKeptInTheUsersDictionaryAndAcceptedAtOnce)
{
    addText(m_doc, QStringLiteral("Quindlet and Quindlet"));
    auto second = addText(m_doc, QStringLiteral("a Quindlet"), 2);
    // Learned at the first mention, the word must pass at the second one in the same text and
    // again in the element of section 2.
    EXPECT_EQ(Run({Answer{Answer::Learn, {}}}), CardSpellCheck::Outcome::Completed);
    EXPECT_EQ(Questioned(), QStringList{"Quindlet"});
    // Each entry starts with its line break, so a file with one word begins with an empty line; a
    // tab parts the word from its number.
    EXPECT_EQ(TestSupport::ReadFile(m_user), QByteArray("\nQuindlet\t100"));
    EXPECT_EQ(second->m_text, QStringLiteral("a Quindlet"));

    // The next check reads it again.
    m_questions.clear();
    Run();
    EXPECT_TRUE(Questioned().isEmpty());
}

TEST_F(SpellCheck, CancellingStopsAndKeepsWhatWasReplaced)
{
    auto first = addText(m_doc, QStringLiteral("Helo"));
    auto second = addText(m_doc, QStringLiteral("wrold agian"));
    // The cancel answers "wrold", so "agian" in the same text is not asked any more, while the
    // replacement in the first text stays.
    EXPECT_EQ(Run({Answer{Answer::Replace, QStringLiteral("Hello")}, Answer{Answer::Cancel, {}}}),
              CardSpellCheck::Outcome::Cancelled);
    EXPECT_EQ(Questioned(), (QStringList{"Helo", "wrold"}));
    EXPECT_EQ(first->m_text, QStringLiteral("Hello"));
    EXPECT_EQ(second->m_text, QStringLiteral("wrold agian"));
    EXPECT_EQ(m_prompt.texts(), QStringList{CardSpellCheck::kCancelledText});
    EXPECT_EQ(m_prompt.shown().value(0).icon, Prompt::Icon::Warning);
}

TEST_F(SpellCheck, ACardWithoutTextsIsCompletedAtOnce)
{
    // A rectangle gives the check an element without words to look at; the closing message must
    // still appear.
    m_doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(100, 100)));
    EXPECT_EQ(Run(), CardSpellCheck::Outcome::Completed);
    EXPECT_EQ(m_prompt.texts(), QStringList{CardSpellCheck::kCompletedText});
}

TEST_F(SpellCheck, AMissingDictionaryIsTheLibrarysErrorWithTheProgramsNote)
{
    addText(m_doc, QStringLiteral("Helo"));
    const QString empty = m_folder + QStringLiteral("/LDB");
    // The folder exists but is empty, so the failure comes from the missing dictionary and not
    // from a missing folder.
    QDir().mkpath(empty);
    EXPECT_EQ(Run({}, empty), CardSpellCheck::Outcome::Failed);
    ASSERT_EQ(m_prompt.texts().size(), 1);
    // Only the start and the end are compared, because the folder named in between differs from
    // run to run.
    EXPECT_TRUE(m_prompt.texts()[0].startsWith(QStringLiteral("No dictionary was found in ")));
    EXPECT_TRUE(m_prompt.texts()[0].endsWith(CardSpellCheck::kDictionaryErrorText));
    EXPECT_TRUE(Questioned().isEmpty());
}

TEST_F(SpellCheck, TheThreeSpellingsAndTheLongestWord)
{
    using NsSemSDK::Owned;
    // Declared before the checker, which is built on it: locals go in reverse order, so the
    // database outlives the checker.
    Owned<NsSemSDK::IDestructible> db(
        NsSemSDK::LoadSpellCheckerDB(CardSpellCheck::DictionaryFolder(), m_user));
    Owned<NsSemSDK::ISpellCheck> checker(NsSemSDK::CreateSpellChecker(db.get(), 0));
    for (const char* word : {"LONDON", "london", "London", "HELLO", "hello", "NASA"})
        EXPECT_TRUE(CardSpellCheck::Accepted(*checker, QString::fromLatin1(word))) << word;
    for (const char* word : {"teh", "wrold", "Helo"})
        EXPECT_FALSE(CardSpellCheck::Accepted(*checker, QString::fromLatin1(word))) << word;
    // One letter over the limit is accepted unchecked. At exactly the limit the word is still
    // looked up, and a row of x fails.
    EXPECT_TRUE(
        CardSpellCheck::Accepted(*checker, QString(CardSpellCheck::kLongestWord + 1, QLatin1Char('x'))));
    EXPECT_FALSE(CardSpellCheck::Accepted(*checker, QString(CardSpellCheck::kLongestWord, QLatin1Char('x'))));
    // A blank (what the filters leave of an address) is no word at all.
    EXPECT_EQ(checker->Check(QStringLiteral(" "), nullptr), NsSemSDK::ISpellCheck::NoObjection);
}
