/*
 * Checks the conversion between Unicode text and single-byte Windows text, and between opaque ARGB
 * colours and the 0x00BBGGRR form, against fixed values.
 */
#include "platform/Ansi.h"
#include "platform/ColorRef.h"

#include <gtest/gtest.h>

TEST(Ansi, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starts as the opposite of the expected answer, so encode() has to set it; the test below
    // does the same with true.
    bool lossless = false;
    EXPECT_EQ(Ansi::encode(Ansi::decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Ansi, MapsTheWindowsRange)
{
    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    };
    // Bytes 0x80 to 0x9F are where the Windows code page departs from Latin-1; 0xE9 and 'A' keep
    // their own numbers.
    const Case cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x93, 0x201C}, {0x99, 0x2122},
                          {0x9F, 0x0178}, {0xE9, 0x00E9}, {'A', 'A'}};
    for (const Case& c : cases) {
        const QString text = Ansi::decode(QByteArray(1, char(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(Ansi::encode(text), QByteArray(1, char(c.byte)));
    }
}

TEST(Ansi, ReportsCharactersItCannotHold)
{
    bool lossless = true;
    EXPECT_EQ(Ansi::encode(QStringLiteral("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(Ansi::canEncode(QStringLiteral("\u0394")));
    EXPECT_TRUE(Ansi::canEncode(QStringLiteral("Caf\u00E9 \u20AC5")));
}

TEST(ColorRef, ConvertsBothWays)
{
    EXPECT_EQ(Colors::toColorRef(0xFF112233u), 0x00332211u);
    EXPECT_EQ(Colors::toColorRef(0x80112233u), 0x00332211u); // alpha is not stored
    EXPECT_EQ(Colors::fromColorRef(0x00332211u), 0xFF112233u);
    EXPECT_EQ(Colors::fromColorRef(0x00E6E6E6u), 0xFFE6E6E6u);
    EXPECT_EQ(Colors::fromColorRef(0x12332211u), 0xFF112233u); // top byte ignored, always opaque
    EXPECT_EQ(Colors::withAlpha(0xFFFFFFFFu, 128), 0x80FFFFFFu);
}
