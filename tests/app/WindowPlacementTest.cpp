/*
 * Checks how the main window's rectangle is chosen at start and saved at closing. The first four
 * tests call WindowPlacement directly with screen sizes of their own; the other three run the real
 * frame through the fixture and read the result back from the settings. The placement travels
 * through the settings store, so it has to be written before the call or the Start() that reads
 * it. Rectangles are given as left, top, width and height.
 */
#include "AppFixture.h"

#include "app/WindowPlacement.h"
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"

#include <QGuiApplication>
#include <QScreen>

// Width and height are 14/15 of the screen, rounded down: 1024 * 14 / 15 is 955.7 and gives 955,
// 768 * 14 / 15 is 716.8 and gives 716.
TEST(WindowPlacement, TheDefaultIsFourteenFifteenthsCentred)
{
    EXPECT_EQ(WindowPlacement::Default(QSize(1600, 1000)), QRect(31, 19, 1493, 933));
    EXPECT_EQ(WindowPlacement::Default(QSize(1024, 768)), QRect(19, 14, 955, 716));
}

// The two axes are fitted apart. A side as long as the desktop or longer starts at 5 and becomes
// the desktop less 10, so 1600 gives 1590. A shorter side that ends beyond the desktop keeps its
// length and is centred: 1000 + 800 passes 1600, so left becomes (1600 - 800) / 2 = 400, while the
// top of 50 stays.
TEST(WindowPlacement, SavedPlacementsAreFittedToTheDesktop)
{
    const QSize desktop(1600, 1000);
    const struct
    {
        QRect saved;
        QRect expected;
    } cases[] = {
        {{100, 50, 800, 600}, {100, 50, 800, 600}},   // fits: kept
        {{300, 40, 1700, 600}, {5, 40, 1590, 600}},   // wider than the desktop
        {{300, 40, 1600, 600}, {5, 40, 1590, 600}},   // as wide as the desktop
        {{300, 40, 800, 1200}, {300, 5, 800, 990}},   // taller
        {{1000, 50, 800, 600}, {400, 50, 800, 600}},  // sticks out on the right: centred
        {{100, 700, 800, 600}, {100, 200, 800, 600}}, // sticks out at the bottom
        {{-4, -4, 1608, 1008}, {5, 5, 1590, 990}},    // saved maximised
        {{-4, -4, 1000, 700}, {-4, -4, 1000, 700}},   // a little off the corner stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.x());
        EXPECT_EQ(WindowPlacement::Clamp(c.saved, desktop), c.expected);
    }
}

// A left or top below -10 becomes 10 while -10 itself is kept, which lets the -4 of a maximised
// window through. Sizes below 770 x 530 are raised, each side alone.
TEST(WindowPlacement, WhatClosingSaves)
{
    const struct
    {
        QRect window;
        QRect saved;
    } cases[] = {
        {{-4, -4, 1608, 1008}, {-4, -4, 1608, 1008}}, // maximised: kept as it is
        {{-50, 20, 900, 700}, {10, 20, 900, 700}},    // dragged far off the left edge
        {{30, -11, 900, 700}, {30, 10, 900, 700}},    {{30, -10, 900, 700}, {30, -10, 900, 700}},
        {{40, 40, 600, 400}, {40, 40, 770, 530}}, // too small
        {{40, 40, 800, 400}, {40, 40, 800, 530}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.x());
        EXPECT_EQ(WindowPlacement::ToSave(c.window), c.saved);
    }
}

TEST(WindowPlacement, AFirstRunWritesTheDefaultAndAPartialSetKeepsIt)
{
    TestSupport::FreshSettings();
    const QSize screen(1600, 1000);
    EXPECT_EQ(WindowPlacement::Initial(screen, screen), QRect(31, 19, 1493, 933));
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowLeft), 31);
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowTop), 19);
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowWidth), 1493);
    EXPECT_EQ(Settings::ReadOption(Settings::kWindowHeight), 933);

    WindowPlacement::Write(QRect(100, 50, 2000, 600));
    EXPECT_EQ(WindowPlacement::Initial(screen, screen), QRect(5, 50, 1590, 600));

    // The options exist (the grid's values, say) but a window value is gone.
    Settings::Store().remove(QStringLiteral("Options/cs_cy"));
    // One missing value discards the other three as well, and unlike on a first run the missing
    // height is not written back.
    EXPECT_EQ(WindowPlacement::Initial(screen, screen), QRect(31, 19, 1493, 933));
    EXPECT_FALSE(Settings::ReadOption(Settings::kWindowHeight).has_value());
}

class WindowPlacementOfTheFrame : public AppFixture
{
};

TEST_F(WindowPlacementOfTheFrame, TheMainWindowOpensWhereItWasAndClosingSavesWhereItIs)
{
    WindowPlacement::Write(QRect(5, 5, 790, 590)); // fits the test screen (800 x 600)
    Start();
    EXPECT_EQ(Frame().frameGeometry(), QRect(5, 5, 790, 590)); // the frame included

    Frame().move(-50, 30);
    Frame().resize(600, 400);
    Frame().close();
    EXPECT_EQ(WindowPlacement::ReadSaved(), QRect(10, 30, 770, 530));
}

TEST_F(WindowPlacementOfTheFrame, ClosingSavesThePlacementEvenWhenACardKeepsTheWindowOpen)
{
    Start();
    Documents().Documents().first()->SetModifiedFlag(true);
    Frame().move(20, 30);
    // resize() sets the size without the window's frame but placements include it, so the frame's
    // share is taken off to make the outer size 1000 x 700.
    Frame().resize(QSize(1000, 700) - (Frame().frameGeometry().size() - Frame().size()));
    // The answer has to be waiting before close(), which asks its question while it runs.
    m_prompt->answerNext(Prompt::Answer::Cancel);
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(m_prompt->texts(), QStringList{QStringLiteral("Save changes to Mirthdoc1?")});
    EXPECT_EQ(WindowPlacement::ReadSaved(), QRect(20, 30, 1000, 700));
    EXPECT_EQ(Documents().Documents().size(), 1);
}

TEST_F(WindowPlacementOfTheFrame, AMaximisedWindowOpensMaximisedAgainAndKeepsItsPlacement)
{
    WindowPlacement::Write(QRect(5, 5, 790, 590));
    Start();
    EXPECT_FALSE(Frame().isMaximized());
    Frame().showMaximized();
    Settle();
    // Unless the window really is maximised the checks below would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(Frame().isMaximized());
    Frame().close();
    EXPECT_TRUE(WindowPlacement::WasMaximized());
    // The placement it had before it was maximised stays for later.
    EXPECT_EQ(WindowPlacement::ReadSaved(), QRect(5, 5, 790, 590));

    // The test writes nothing between the two runs, so the window opens maximised only because of
    // what closing saved.
    Start();
    EXPECT_TRUE(Frame().isMaximized());
    Frame().showNormal();
    Settle();
    Frame().close();
    EXPECT_FALSE(WindowPlacement::WasMaximized());
}
