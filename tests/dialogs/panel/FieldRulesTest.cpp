// The rules the number fields of the panel follow while typing and when
// the keyboard leaves them.
#include "dialogs/panel/FieldRules.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using FieldRules::Field;

TEST(FieldRules, TheFilterKeepsDigitsAndMinus)
{
    EXPECT_EQ(FieldRules::Filtered(QStringLiteral("1a2 3")), QStringLiteral("123"));
    EXPECT_EQ(FieldRules::Filtered(QStringLiteral("-4x5")), QStringLiteral("-45"));
    EXPECT_EQ(FieldRules::Filtered(QString()), QStringLiteral("0"));
    // A minus without a digit is no number, so it gives 0 just as empty text does.
    EXPECT_EQ(FieldRules::Filtered(QStringLiteral("-")), QStringLiteral("0"));
    EXPECT_EQ(FieldRules::Filtered(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(FieldRules::ValueOf(QStringLiteral("-45")), -45);
    // Reading stops at a minus that is not in front, so 12-3 gives 12. A number too large for 32
    // bits is held at the largest value instead of wrapping.
    EXPECT_EQ(FieldRules::ValueOf(QStringLiteral("12-3")), 12);
    EXPECT_EQ(FieldRules::ValueOf(QStringLiteral("99999999999999")), 2147483647);
}

TEST(FieldRules, WhileTyping)
{
    // Unfinished text, such as an empty field or a lone minus, is neither applied nor replaced, so
    // the user can go on typing. Positions run from -100 to 2000 and rotations from -999 to 1000;
    // one step past either end puts in a fixed substitute, 1 or 0. A size above 2000 becomes 2000,
    // while 0 or less just waits.
    const struct
    {
        Field field;
        const char* text;
        const char* replacement; // nullptr: the text stays
        bool apply;
    } cases[] = {
        {Field::Position, "", nullptr, false},    {Field::Position, "-", nullptr, false},
        {Field::Position, "-100", nullptr, true}, {Field::Position, "-101", "1", true},
        {Field::Position, "2000", nullptr, true}, {Field::Position, "2001", "1", true},
        {Field::Position, "7x", nullptr, true},   {Field::Size, "0", nullptr, false},
        {Field::Size, "", nullptr, false},        {Field::Size, "-5", nullptr, false},
        {Field::Size, "2000", nullptr, true},     {Field::Size, "2500", "2000", true},
        {Field::Rotation, "-", nullptr, false},   {Field::Rotation, "450", nullptr, true},
        {Field::Rotation, "1000", nullptr, true}, {Field::Rotation, "1001", "0", true},
        {Field::Rotation, "-999", nullptr, true}, {Field::Rotation, "-1000", "0", true},
        {Field::LineLeft, "", nullptr, false},    {Field::LineLeft, "2001", "10", true},
        {Field::LineOther, "-101", "10", true},   {Field::LineOther, "600", nullptr, true},
    };
    for (const auto& c : cases) {
        const FieldRules::Typed typed = FieldRules::WhileTyping(c.field, QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typed.apply, c.apply);
        // Asserted, not expected, because the optional is dereferenced below.
        ASSERT_EQ(typed.replacement.has_value(), c.replacement != nullptr);
        if (c.replacement) {
            EXPECT_EQ(*typed.replacement, QString::fromLatin1(c.replacement));
        }
    }
}

TEST(FieldRules, OnLeaving)
{
    // Stray characters are dropped first and the range is checked on what remains: 30x00 becomes
    // 3000, past 2000, and so 0, while a plain 3000 stays for a position. A size is limited even
    // when it is a plain number. Rotations beyond a full turn keep their sign and lose whole
    // turns: -1500 + 4 x 360 = -60, yet -360 itself stays. The trailing space in "-400 " already
    // counts as stray.
    const struct
    {
        Field field;
        const char* text;
        const char* result; // nullptr: the field keeps its text
    } cases[] = {
        // A finished number stays; the rest is filtered and kept in range.
        {Field::Position, "3000", nullptr},
        {Field::Position, "", "0"},
        {Field::Position, "-", "0"},
        {Field::Position, "12a", "12"},
        {Field::Position, "30x00", "0"},
        {Field::Size, "", "5"},
        {Field::Size, "0", "5"},
        {Field::Size, "2x50", "250"},
        {Field::Size, "3000", "2000"},
        {Field::Size, "250", nullptr},
        {Field::Rotation, "450", nullptr},
        {Field::Rotation, "", "0"},
        {Field::Rotation, "-", nullptr},
        {Field::Rotation, "4x00", "40"},
        {Field::Rotation, "-400 ", "-40"},
        {Field::Rotation, "-1500x", "-60"},
        {Field::Rotation, "1500x", "60"},
        {Field::Rotation, "-360x", "-360"},
        {Field::LineLeft, "", "0"},
        {Field::LineLeft, "1500x", "1500"},
        {Field::LineOther, "1500x", "2"},
        {Field::LineOther, "-150y", "2"},
        {Field::LineOther, "700", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> left = FieldRules::OnLeaving(c.field, QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        ASSERT_EQ(left.has_value(), c.result != nullptr);
        if (c.result) {
            EXPECT_EQ(*left, QString::fromLatin1(c.result));
        }
    }
}

TEST(FieldRules, WholeNumbersAsTheFieldsAreRead)
{
    qint32 v = 7;
    EXPECT_TRUE(FieldRules::ReadWholeNumber(QStringLiteral(" -12 "), v));
    EXPECT_EQ(v, -12);
    EXPECT_TRUE(FieldRules::ReadWholeNumber(QStringLiteral("+3"), v));
    EXPECT_EQ(v, 3);
    // Here the whole text has to be a number that fits in 32 bits. Trailing characters and
    // overflow are refused, where ValueOf would read the front part or hold the value at the
    // limit.
    for (const char* bad : {"", "-", "1x", "1 2", "99999999999", "4.5"}) {
        // Reset for each text, so that a failed read which still wrote to v would show.
        v = 7;
        EXPECT_FALSE(FieldRules::ReadWholeNumber(QString::fromLatin1(bad), v)) << bad;
        EXPECT_EQ(v, 7) << bad;
    }
}

// A card unit is a hundredth of an inch, so 25 in is 2500 units and is cut to 2000, shown as
// 20.00. Rotations ignore the unit: 40.5 loses its point, becomes 405 and, less a full turn, 45.
TEST(FieldRules, LengthsFollowTheirUnit)
{
    const MeasureUnit in = MeasureUnit::Inch;
    const MeasureUnit cm = MeasureUnit::Centimetre;
    // The limits are card units whatever the unit: 25 in is past 2000.
    EXPECT_EQ(FieldRules::WhileTyping(Field::Size, QStringLiteral("25"), in).replacement,
              QStringLiteral("20.00"));
    // 30 in is 3000 units; the substitute is the same 1 unit as for whole numbers, written as
    // 0.01.
    EXPECT_EQ(FieldRules::WhileTyping(Field::Position, QStringLiteral("30"), in).replacement,
              QStringLiteral("0.01"));
    EXPECT_FALSE(FieldRules::WhileTyping(Field::Position, QStringLiteral("19.5"), in).replacement);
    EXPECT_FALSE(FieldRules::WhileTyping(Field::Position, QStringLiteral("-."), in).apply);
    EXPECT_TRUE(FieldRules::WhileTyping(Field::Position, QStringLiteral("1."), in).apply);
    // On leaving, a length gets its unit's digits; stray characters go.
    EXPECT_EQ(FieldRules::OnLeaving(Field::Position, QStringLiteral("1.255"), in), QStringLiteral("1.26"));
    // The comma is read as a decimal point, and centimetres get one decimal where inches get two.
    EXPECT_EQ(FieldRules::OnLeaving(Field::Position, QStringLiteral("2,5 cm"), cm), QStringLiteral("2.5"));
    EXPECT_EQ(FieldRules::OnLeaving(Field::Position, QStringLiteral("-"), in), QStringLiteral("0.00"));
    // A finished length is left as typed and not padded to 1.20.
    EXPECT_FALSE(FieldRules::OnLeaving(Field::Position, QStringLiteral("1.2"), in));
    // The smallest size, 5 units, is 0.05 in or 0.127 cm, shown as 0.1.
    EXPECT_EQ(FieldRules::OnLeaving(Field::Size, QStringLiteral("0"), cm), QStringLiteral("0.1"));
    EXPECT_EQ(FieldRules::OnLeaving(Field::LineOther, QStringLiteral("9 in"), in), QStringLiteral("0.02"));
    // The rotation stays in whole degrees: the point is a stray character.
    EXPECT_EQ(FieldRules::OnLeaving(Field::Rotation, QStringLiteral("40.5"), in), QStringLiteral("45"));
}
