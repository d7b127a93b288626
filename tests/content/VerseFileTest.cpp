// The shipped verse file, read the way the verse dialog reads it: an
// initialization file whose sections are the occasions and whose lines are
// the messages, each "front|inside".
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// What the profile reader hands over for a list: each string and its
// terminator, and one more at the end.
int ProfileLength(const QStringList& strings)
{
    int length = 1;
    for (const QString& s : strings)
        length += int(s.size()) + 1;
    return length;
}

} // namespace

TEST(VerseFile, EveryOccasionHasSeveralWholeMessages)
{
    QFile file(ProgramFile(QStringLiteral("/verse.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Plain ASCII reads the same in every ANSI code page.
    for (const char c : bytes)
        ASSERT_TRUE(uchar(c) < 0x80 && (uchar(c) >= 0x20 || c == '\n')) << "byte " << int(uchar(c));

    // Read by the reader the verse dialog uses.
    ProfileFile verses;
    ASSERT_TRUE(verses.Load(file.fileName()));
    const QStringList names = verses.SectionNames();
    ASSERT_GE(names.size(), 15);
    // A name given twice would merge two occasions into one.
    EXPECT_EQ(int(bytes.count("\n[")), int(names.size()) - 1) << "an occasion is listed twice";
    // The dialog reads only the first 2000 characters of the list of
    // occasions and of each occasion: nothing may fall off the end.
    EXPECT_LT(ProfileLength(names), 2000);

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QStringList lines = verses.SectionLines(name);
        EXPECT_GE(lines.size(), 6);
        EXPECT_LT(ProfileLength(lines), 2000);
        QSet<QString> fronts;
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            const qsizetype bar = line.indexOf(u'|');
            ASSERT_GT(bar, 0) << "a message needs a front, a bar and an inside";
            const QString front = line.left(bar), inside = line.mid(bar + 1);
            EXPECT_FALSE(inside.trimmed().isEmpty());
            EXPECT_FALSE(inside.contains(u'|'));
            // The front goes on the card's face in large type; the inside
            // has to fit the verse's text box.
            EXPECT_LE(front.size(), 40);
            EXPECT_LE(inside.size(), 160);
            EXPECT_FALSE(fronts.contains(front)) << "two messages of one occasion share a front";
            fronts.insert(front);
        }
    }
}
