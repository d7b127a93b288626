/*
 * Checks the reader of section files, in which a line in brackets opens a section and the lines
 * after it are kept as whole strings, not split into keys and values. Parse takes text directly,
 * while Load reads a file and must also work out its encoding. SectionNames and SectionLines then
 * answer from what was read last. The tests cover the rules for lines, large files, two encodings
 * and a file that can't be opened.
 */
#include "platform/ProfileFile.h"
#include "../common/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives an empty path when the file can't be written, so the Load that follows fails its
// assertion. The file is closed on return, which puts its buffered bytes on disk before the caller
// reads them.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path =
        TestSupport::FreshFolder(QStringLiteral("profile-") + name) + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

TEST(ProfileFile, SectionsAndLinesInFileOrder)
{
    ProfileFile profile;
    // The input mixes both line endings and ends without one. Text before the first section, blank
    // lines and lines starting with a semicolon are dropped; spaces around names and lines are
    // trimmed.
    profile.Parse(QStringLiteral("stray line before any section\n"
                                 "[Wedding]\r\n"
                                 "  Two hearts|One love  \r\n"
                                 "\r\n"
                                 "; a comment, not a message\r\n"
                                 "Get well soon\r\n"
                                 "[ Birthday ]\n"
                                 "Happy Birthday!|Have a wonderful year\n"
                                 "key=value|stays as written\n"
                                 "[Empty]\n"
                                 "[wedding]\n"
                                 "Later lines join the first Wedding\n"
                                 "[Unclosed\n"
                                 "Still read"));
    // Names come in order of first appearance and in their first spelling: [wedding] adds to
    // Wedding instead of making a second entry. A section without lines is still listed, and a
    // header without its closing bracket takes the rest of its line as the name.
    EXPECT_EQ(profile.SectionNames(), (QStringList{QStringLiteral("Wedding"), QStringLiteral("Birthday"),
                                                   QStringLiteral("Empty"), QStringLiteral("Unclosed")}));
    EXPECT_EQ(profile.SectionLines(QStringLiteral("Wedding")),
              (QStringList{QStringLiteral("Two hearts|One love"), QStringLiteral("Get well soon"),
                           QStringLiteral("Later lines join the first Wedding")}));
    EXPECT_EQ(profile.SectionLines(QStringLiteral("BIRTHDAY")),
              (QStringList{QStringLiteral("Happy Birthday!|Have a wonderful year"),
                           QStringLiteral("key=value|stays as written")}));
    EXPECT_TRUE(profile.SectionLines(QStringLiteral("Empty")).isEmpty());
    // An unknown section gives the same empty list as an empty one; only SectionNames tells them
    // apart.
    EXPECT_TRUE(profile.SectionLines(QStringLiteral("Missing")).isEmpty());
    EXPECT_EQ(profile.SectionLines(QStringLiteral("Unclosed")), QStringList{QStringLiteral("Still read")});
}

TEST(ProfileFile, ReadsTheWholeOfALargeFile)
{
    // Far more than a few thousand characters of names and of one section.
    QByteArray bytes;
    for (int i = 0; i < 400; ++i)
        bytes +=
            "[Occasion number " + QByteArray::number(i) + "]\nFront " + QByteArray::number(i) + "|Inside\n";
    bytes += "[Long]\n";
    // Each line has at least 63 bytes, so this section alone passes 31,000.
    for (int i = 0; i < 500; ++i)
        bytes +=
            "A message that is long enough to matter, line " + QByteArray::number(i) + "|and its inside\n";
    ASSERT_GT(bytes.size(), 30000);

    ProfileFile profile;
    ASSERT_TRUE(profile.Load(writeFile(QStringLiteral("large.dat"), bytes)));
    const QStringList names = profile.SectionNames();
    // The 400 numbered sections and Long; asserted because the next line indexes into the list.
    ASSERT_EQ(names.size(), 401);
    EXPECT_EQ(names[399], QStringLiteral("Occasion number 399"));
    const QStringList lines = profile.SectionLines(QStringLiteral("Long"));
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(lines.last(),
              QStringLiteral("A message that is long enough to matter, line 499|and its inside"));
}

TEST(ProfileFile, Utf8AndTheCardCodePage)
{
    ProfileFile utf8;
    // The file starts with a UTF-8 byte order mark. Left in the text, it would stand before the
    // bracket and the first line would not be seen as a header.
    ASSERT_TRUE(
        utf8.Load(writeFile(QStringLiteral("utf8.dat"), "\xEF\xBB\xBF[F\xC3\xAAte]\nJoyeux No\xC3\xABl\n")));
    EXPECT_EQ(utf8.SectionNames(), QStringList{QStringLiteral("F\u00EAte")});
    EXPECT_EQ(utf8.SectionLines(QStringLiteral("F\u00EAte")),
              QStringList{QStringLiteral("Joyeux No\u00EBl")});

    ProfileFile ansi; // Windows-1252: 0x93/0x94 are curly quotes, 0xEB is e with diaeresis
    // There is no byte order mark here, and 0xEB followed by a plain letter is not valid UTF-8, so
    // the bytes have to be read as Windows-1252.
    ASSERT_TRUE(ansi.Load(writeFile(QStringLiteral("ansi.dat"), "[No\xEBl]\n\x93Peace\x94\n")));
    EXPECT_EQ(ansi.SectionLines(QStringLiteral("No\u00EBl")),
              QStringList{QStringLiteral("\u201CPeace\u201D")});
}

TEST(ProfileFile, MissingFileFails)
{
    ProfileFile profile;
    // Filled first, so that the check below shows a failed Load also drops the sections held
    // before it.
    profile.Parse(QStringLiteral("[Old]\nline\n"));
    EXPECT_FALSE(profile.Load(TestSupport::FreshFolder(QStringLiteral("profile-missing")) +
                              QStringLiteral("/verse.dat")));
    EXPECT_TRUE(profile.SectionNames().isEmpty());
}
