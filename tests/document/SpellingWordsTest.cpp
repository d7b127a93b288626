// How the spell check cuts texts into words and which words it leaves alone.
#include "document/SpellingWords.h"
#include "../common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QStringList cleaned(const QString& text)
{
    QStringList words;
    for (const SpellingWords::Word& w : SpellingWords::Words(text))
        words << w.text;
    return words;
}

} // namespace

TEST(SpellingWords, PiecesAreCutToTheirWordAtUnicodeLetters)
{
    struct Case
    {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"Helo wrold", {"Helo", "wrold"}},
        {"(word), Mary's", {"word", "Mary"}},
        {"Mary\u2019s MARY'S it's", {"Mary", "MARY", "it"}},
        {"café, naïve Zoë!", {"café", "naïve", "Zoë"}},
        {"line\r\nbreak\ttab\rend\nlast", {"line", "break", "tab", "end", "last"}},
        {"-- 2024 \"21st\"", {"", "", "21st"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"Привет мир", {"Привет", "мир"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cleaned(QString::fromUtf8(c.text)), c.words);
    }
    // Each word keeps its place in the text, which the editor underlines.
    const QList<SpellingWords::Word> words = SpellingWords::Words(QStringLiteral("say (café)!"));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1].start, 5);
    EXPECT_EQ(words[1].length, 4);
}

TEST(SpellingWords, OrdinalsAndAddressesAreNeverQuestioned)
{
    struct Case
    {
        const char* word;
        bool passed; // reaches the dictionary unchanged
    };
    const Case cases[] = {
        {"21st", false},
        {"2nd", false},
        {"103RD", false},
        {"4th", false},
        {"first", true},
        {"north", true},
        {"mary@example.org", false},
        {"j.doe@example.com", false},
        {"a@b.com", false},
        {"a@b.info", false},
        {"sam@shop.co.uk", false},
        {"@example.com", true}, // no one before the @
        {"mary@example.company", true},
        {"www.example.com", false},
        {"https://example.org", false},
        {"ftp://files.example.net", false},
        {"www.example.com.au", true}, // .com first occurs before the end
        {"example.com", true},        // not an address the filter knows
        {"hello", true},
        {"中文字符", false},
        {"ひらがな", false},
        {"Привет", true}, // a script with blanks between words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(SpellingWords::Filter(word), c.passed ? word : QStringLiteral(" "));
    }
}

TEST(SpellingWords, OnlyWholeWordsAreReplaced)
{
    EXPECT_EQ(SpellingWords::ReplaceWholeWord(QStringLiteral("teh tehran, (teh) steh teh."),
                                              QStringLiteral("teh"), QStringLiteral("the")),
              QStringLiteral("the tehran, (the) steh the."));
    // Letters beyond ASCII belong to the word too.
    EXPECT_EQ(SpellingWords::ReplaceWholeWord(QStringLiteral("caf cafés caf"), QStringLiteral("caf"),
                                              QStringLiteral("café")),
              QStringLiteral("café cafés café"));
    // The replacement is taken literally.
    EXPECT_EQ(SpellingWords::ReplaceWholeWord(QStringLiteral("a teh"), QStringLiteral("teh"),
                                              QStringLiteral("\\1$0")),
              QStringLiteral("a \\1$0"));
    EXPECT_TRUE(SpellingWords::ContainsWholeWord(QStringLiteral("go (teh)"), QStringLiteral("teh")));
    EXPECT_FALSE(SpellingWords::ContainsWholeWord(QStringLiteral("tehran"), QStringLiteral("teh")));
}
