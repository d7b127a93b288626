// The text format the content descriptions are written in: what a designer
// types must split into the words and options the makers read.
#include "tools/contentgen/SourceFile.h"

#include <gtest/gtest.h>

namespace {

// One description line and what ParseLine must make of it. Words and option values are given as
// they stand after quotes and escapes are resolved, and a line with nothing to say has an empty
// keyword.
struct LineCase
{
    const char* line;
    const char* keyword;
    QStringList words;
    QList<std::pair<QString, QString>> options;
};

} // namespace

TEST(SourceFile, LinesSplitIntoWordsAndOptions)
{
    // The descriptions are raw strings, so \n in them is a backslash and an n, while the expected
    // texts hold a real line break: the parser has to resolve the escape. A bare word such as bold
    // counts as a word even after options.
    const LineCase cases[] = {
        {R"(greeting "Happy Birthday" text="Happy\nBirthday" size=150 bold)",
         "greeting",
         {QStringLiteral("Happy Birthday"), QStringLiteral("bold")},
         {{QStringLiteral("text"), QStringLiteral("Happy\nBirthday")},
          {QStringLiteral("size"), QStringLiteral("150")}}},
        // A # inside quotes is text; outside it starts a comment.
        {R"(art "No. #1" a/b.svg   # the first piece)",
         "art",
         {QStringLiteral("No. #1"), QStringLiteral("a/b.svg")},
         {}},
        // A quoted word stays a word even with an = in it.
        {R"(text "a=b" color=#ff0000)",
         "text",
         {QStringLiteral("a=b")},
         {{QStringLiteral("color"), QStringLiteral("#ff0000")}}},
        {R"(text "say \"hi\"")", "text", {QStringLiteral("say \"hi\"")}, {}},
        {R"(text "")", "text", {QString()}, {}},
        {"   # only a comment", "", {}, {}},
        {"", "", {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const SourceEntry e = SourceFile::ParseLine(QString::fromUtf8(c.line), QStringLiteral("f.txt"), 7);
        EXPECT_EQ(e.keyword, QString::fromUtf8(c.keyword));
        EXPECT_EQ(e.words, c.words);
        // The loop below looks up expected keys only, so the count is what catches an option too
        // many.
        EXPECT_EQ(e.options.size(), c.options.size());
        for (const auto& [key, value] : c.options)
            EXPECT_EQ(e.options.value(key), value) << key.toStdString();
    }
}

TEST(SourceFile, FaultsNameTheirPlace)
{
    // An unclosed quote already fails while the line is being split.
    EXPECT_THROW(SourceFile::ParseLine(QStringLiteral(R"(text "open)"), QStringLiteral("f.txt"), 3),
                 SourceError);

    // This line splits without complaint; its faults surface only when the entry is asked about
    // its options.
    const SourceEntry e = SourceFile::ParseLine(QStringLiteral("shape star colour=#fff size=big"),
                                                QStringLiteral("cards/x.card"), 12);
    try {
        e.CheckOptions({QStringLiteral("color"), QStringLiteral("size")});
        FAIL() << "an unknown option passed";
    } catch (const SourceError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(u"cards/x.card:12:")) << error.what();
    }
    // The option size is present but is no number, whereas fill is absent altogether.
    EXPECT_THROW(e.Number(QStringLiteral("size"), 0), SourceError);
    EXPECT_THROW(e.RequiredText(QStringLiteral("fill")), SourceError);
}

TEST(SourceFile, ColoursAreHexWithOptionalAlpha)
{
    // Six digits get full alpha (FF). With eight, the alpha comes first: 80 here.
    EXPECT_EQ(SourceFile::ParseColor(QStringLiteral("#1f3a68")).rgba(), 0xFF1F3A68u);
    EXPECT_EQ(SourceFile::ParseColor(QStringLiteral("#801f3a68")).rgba(), 0x801F3A68u);
    for (const char* bad : {"1f3a68", "#1f3a6", "#1f3a6g", "red", ""})
        EXPECT_FALSE(SourceFile::ParseColor(QString::fromLatin1(bad)).isValid()) << bad;
}
