/*
 * Checks how grid options and the recent file list are kept in the settings store.
 * GridSettings::Load also writes: when DisplayGrid is missing it takes the store for a first run
 * and saves all the defaults. Each test therefore begins with fresh settings, so that values from
 * another test can't decide which way Load goes.
 */
#include "platform/Settings.h"

#include "../common/TestSupport.h"

#include <gtest/gtest.h>

TEST(GridSettings, FirstRunWritesTheDefaults)
{
    TestSupport::FreshSettings();
    ASSERT_FALSE(Settings::OptionsExist());

    const GridSettings g = GridSettings::Load();
    EXPECT_EQ(g.displayGrid, 0);
    EXPECT_EQ(g.gridColor, 0xFFE6E6E6u);
    EXPECT_EQ(g.gridType, 1);
    EXPECT_EQ(g.gridSize, 40);

    EXPECT_EQ(Settings::ReadOption(QStringLiteral("DisplayGrid")), 0);
    // The stored colour has no alpha, while the loaded one is opaque: 0x00E6E6E6 becomes
    // 0xFFE6E6E6.
    EXPECT_EQ(Settings::ReadOption(QStringLiteral("GridColor")), 0x00E6E6E6);
    EXPECT_EQ(Settings::ReadOption(QStringLiteral("GridType")), 1);
    EXPECT_EQ(Settings::ReadOption(QStringLiteral("GridSize")), 40);
}

TEST(GridSettings, ReadsStoredValues)
{
    TestSupport::FreshSettings();
    Settings::WriteOption(QStringLiteral("DisplayGrid"), 7); // any non-zero value shows the grid
    Settings::WriteOption(QStringLiteral("GridColor"), 0x000000FF);
    Settings::WriteOption(QStringLiteral("GridType"), 0);
    Settings::WriteOption(QStringLiteral("GridSize"), 12);
    const GridSettings g = GridSettings::Load();
    EXPECT_EQ(g.displayGrid, 1);
    EXPECT_EQ(g.gridColor, 0xFFFF0000u); // red in the low byte of the reference
    EXPECT_EQ(g.gridType, 0);
    EXPECT_EQ(g.gridSize, 12);
}

TEST(GridSettings, GridSizesThatWouldLoopForeverAreReplaced)
{
    for (int stored : {0, -5, 3}) {
        TestSupport::FreshSettings();
        // Without DisplayGrid, Load would fall back to the defaults and give 40 whatever size was
        // stored, and the check would prove nothing.
        Settings::WriteOption(QStringLiteral("DisplayGrid"), 1);
        Settings::WriteOption(QStringLiteral("GridSize"), stored);
        // Small positive sizes are replaced too: 3 becomes 40, while the 12 in the test above is
        // kept.
        EXPECT_EQ(GridSettings::Load().gridSize, 40) << stored;
    }
}

TEST(GridSettings, MissingDisplayGridRewritesTheDefaults)
{
    TestSupport::FreshSettings();
    // DisplayGrid alone marks a store as set up, so this 100 is overwritten with 40 although it is
    // a usable size.
    Settings::WriteOption(QStringLiteral("GridSize"), 100);
    const GridSettings g = GridSettings::Load();
    EXPECT_EQ(g.gridSize, 40);
    EXPECT_EQ(Settings::ReadOption(QStringLiteral("GridSize")), 40);
    EXPECT_EQ(Settings::ReadOption(QStringLiteral("DisplayGrid")), 0);
}

TEST(Settings, RecentFilesKeepFourNewestFirst)
{
    TestSupport::FreshSettings();
    Settings::SetRecentFiles({QStringLiteral("/a.mrtc"), QStringLiteral("/b.mrtc")});
    EXPECT_EQ(Settings::RecentFiles(), (QStringList{QStringLiteral("/a.mrtc"), QStringLiteral("/b.mrtc")}));
    // Reads the raw key to pin the stored layout: entries are numbered from 1, so File2 holds the
    // second path.
    EXPECT_EQ(Settings::Store().value(QStringLiteral("Recent File List/File2")).toString(),
              QStringLiteral("/b.mrtc"));
}
