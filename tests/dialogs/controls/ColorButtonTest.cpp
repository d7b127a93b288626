// The colour button of the pages and its palette.
#include "dialogs/controls/ColorButton.h"
#include "TestSupport.h"
#include "dialogs/controls/ColorPopup.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ColorButton, ReportsAColourReferenceOrMinusOneForItsDefault)
{
    // Color() is in Qt's order, 0xAARRGGBB, so this default is opaque blue. The signal carries red
    // in the lowest byte and no alpha: orange (255, 102, 0) is 0xFFFF6600 from Color() but
    // 0x000066FF in the signal.
    ColorButton button(nullptr, 0xFF0000FF);
    button.show();
    QSignalSpy chosen(&button, &ColorButton::colorChosen);
    EXPECT_EQ(button.Color(), 0xFF0000FFu);

    QTest::mouseClick(&button, Qt::LeftButton);
    ColorPopup* popup = button.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->DefaultEntry()->text(), QStringLiteral("Automatic"));
    EXPECT_EQ(popup->MoreEntry()->text(), QStringLiteral("More Colors..."));
    ASSERT_EQ(ColorPopup::kCellCount, 40);
    const int orange = 9;
    EXPECT_EQ(ColorPopup::CellName(orange), QStringLiteral("Orange"));
    QTest::mouseClick(popup->Cell(orange), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    // takeFirst empties the spy, so the next count of 1 stands for the next choice alone.
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 0x000066FF); // RGB(255, 102, 0)
    EXPECT_EQ(button.Color(), 0xFFFF6600u);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(button.Popup()->DefaultEntry(), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    // The default entry is reported as -1, which no colour in this form can equal, while Color()
    // returns to the colour given at construction.
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), -1);
    EXPECT_EQ(button.Color(), 0xFF0000FFu);
}

TEST(ColorButton, MoreColorsOpensTheColourDialog)
{
    ColorButton button;
    button.show();
    QSignalSpy chosen(&button, &ColorButton::colorChosen);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(button.Popup()->MoreEntry(), Qt::LeftButton);
    QColorDialog* dialog = button.MoreColorsDialog();
    ASSERT_NE(dialog, nullptr);
    // Three different channel values make a swapped byte order visible: 1, 2, 3 is reported as
    // 0x00030201 but held as 0xFF010203.
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->accept();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 0x00030201);
    EXPECT_EQ(button.Color(), 0xFF010203u);
}
