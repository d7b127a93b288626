/*
 * Checks how lengths on a card, held as whole hundredths of an inch, are shown and typed in
 * inches, centimetres or hundredths. The chosen unit lives in the settings store, so the first
 * test starts from fresh settings; the other two pass the unit in and need no store. Format turns
 * units into text and Parse turns text back, and the last test runs them against each other,
 * because both round.
 */
#include "platform/MeasureUnit.h"

#include "platform/Settings.h"

#include "../common/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MeasureUnit, TheChoiceIsKeptAndTheLocaleGivesTheFirstOne)
{
    TestSupport::FreshSettings();
    EXPECT_EQ(Measure::LocaleUnit(QLocale(QLocale::English, QLocale::UnitedStates)), MeasureUnit::Inch);
    EXPECT_EQ(Measure::LocaleUnit(QLocale(QLocale::German, QLocale::Germany)), MeasureUnit::Centimetre);
    EXPECT_EQ(Measure::CurrentUnit(), Measure::LocaleUnit());

    Measure::SetCurrentUnit(MeasureUnit::HundredthInch);
    EXPECT_EQ(Measure::CurrentUnit(), MeasureUnit::HundredthInch);
    // The unit is stored as its number, so renumbering the enum would change what settings already
    // saved mean.
    EXPECT_EQ(Settings::ReadOption(Settings::kMeasureUnit), 2);
    // A value no unit has falls back to the locale's.
    Settings::WriteOption(Settings::kMeasureUnit, 7);
    EXPECT_EQ(Measure::CurrentUnit(), Measure::LocaleUnit());

    EXPECT_EQ(Measure::UnitName(MeasureUnit::Inch), QStringLiteral("in"));
    EXPECT_EQ(Measure::UnitName(MeasureUnit::Centimetre), QStringLiteral("cm"));
    EXPECT_EQ(Measure::UnitName(MeasureUnit::HundredthInch), QStringLiteral("1/100 in"));
}

TEST(MeasureUnit, CardUnitsShownAndTyped)
{
    struct Case
    {
        MeasureUnit unit;
        int units;
        const char* shown;
    };
    // Centimetres show one decimal: 425 units are 4.25 in, or 10.795 cm, shown as 10.8; -39 units
    // are -0.9906 cm, shown as -1.0.
    const Case cases[] = {
        {MeasureUnit::Inch, 0, "0.00"},         {MeasureUnit::Inch, 125, "1.25"},
        {MeasureUnit::Inch, -50, "-0.50"},      {MeasureUnit::Inch, 7, "0.07"},
        {MeasureUnit::Centimetre, 0, "0.0"},    {MeasureUnit::Centimetre, 100, "2.5"},
        {MeasureUnit::Centimetre, 425, "10.8"}, {MeasureUnit::Centimetre, -39, "-1.0"},
        {MeasureUnit::HundredthInch, -45, "-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Measure::Format(c.units, c.unit), QString::fromLatin1(c.shown));
    }

    // Spaces around the number, a comma as decimal sign and a missing leading zero are accepted.
    // Extra digits round to the nearest unit: 1.255 in is 125.5, taken as 126, and 1 cm is 39.37,
    // taken as 39. Hundredths take whole numbers only, and nullopt marks text that is refused.
    const struct
    {
        MeasureUnit unit;
        const char* typed;
        std::optional<int> units;
    } typed[] = {
        {MeasureUnit::Inch, "1.25", 125},     {MeasureUnit::Inch, " 2 ", 200},  {MeasureUnit::Inch, "-0,5", -50},
        {MeasureUnit::Inch, ".5", 50},        {MeasureUnit::Inch, "1.255", 126}, {MeasureUnit::Centimetre, "1", 39},
        {MeasureUnit::Centimetre, "2.54", 100}, {MeasureUnit::HundredthInch, "1.5", std::nullopt},
        {MeasureUnit::Inch, "1.2.3", std::nullopt}, {MeasureUnit::Inch, "-", std::nullopt},
        {MeasureUnit::Inch, "1in", std::nullopt},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        EXPECT_EQ(Measure::Parse(QString::fromLatin1(t.typed), t.unit), t.units);
    }
}

TEST(MeasureUnit, WhatIsShownReadsBackWithoutCreeping)
{
    for (const MeasureUnit unit : {MeasureUnit::Inch, MeasureUnit::Centimetre, MeasureUnit::HundredthInch}) {
        // Every value typed with the unit's digits comes back as typed...
        for (int n = -600; n <= 3000; ++n) {
            // n counts steps of the last digit shown, so 125 stands for 1.25 in but for 12.5 cm.
            const int decimals = Measure::Decimals(unit);
            const QString text = decimals == 0 ? QString::number(n)
                                               : QString::number(n / std::pow(10.0, decimals), 'f', decimals);
            const std::optional<int> units = Measure::Parse(text, unit);
            ASSERT_TRUE(units) << text.toStdString();
            ASSERT_EQ(Measure::Format(*units, unit), text) << int(unit);
        }
        // ...and whatever a card holds, shown and taken back, stays put from
        // then on.
        for (int u = -200; u <= 2100; ++u) {
            const int once = *Measure::Parse(Measure::Format(u, unit), unit);
            // One centimetre step of 0.1 is about 3.94 units, so showing a value moves it by up to
            // half of that, 2 units once rounded. For example 100 shows as 2.5, which reads back
            // as 98; 98 shows as 2.5 again and stays 98.
            ASSERT_LE(std::abs(once - u), 2) << int(unit) << " " << u;
            ASSERT_EQ(*Measure::Parse(Measure::Format(once, unit), unit), once) << int(unit) << " " << u;
        }
    }
}
