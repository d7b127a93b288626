/*
 * Drives the screen capture dialog with made-up mouse and key events and checks which part of a
 * known picture it returns. The fixture opens a fresh dialog over a 400 by 300 picture for each
 * test, and events go straight to it. The recording prompt shows whether the dialog told the user
 * anything.
 */
#include "dialogs/CCaptureDlg.h"
#include "picture/CaptureArea.h"
#include "platform/RecordingPrompt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A screen whose every pixel tells where it is.
QImage screenPicture()
{
    QImage image(400, 300, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 128));
    return image;
}

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    // Delivered before the call returns, so a test can check the dialog on the next line.
    QApplication::sendEvent(w, &event);
}

class CaptureDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = std::make_unique<CCaptureDlg>(screenPicture(), QRect(0, 0, 400, 300));
        dialog->show();
        dialog->setGeometry(0, 0, 400, 300);
    }
    void Press(QPoint p) { send(dialog.get(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPoint p)
    {
        send(dialog.get(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    void Move(QPoint p, bool held)
    {
        send(dialog.get(), QEvent::MouseMove, p, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
    }

    RecordingPrompt prompt;
    std::unique_ptr<CCaptureDlg> dialog;
};

} // namespace

TEST_F(CaptureDlgTest, DraggingTakesTheAreaInsideTheBand)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("327"));
    EXPECT_EQ(dialog->cursor().shape(), Qt::CrossCursor);
    Press({10, 10});
    EXPECT_EQ(dialog->PressCount(), 1);
    Move({60, 40}, true);
    // A move with the button held counts as the second press, so the release will end the band.
    EXPECT_EQ(dialog->PressCount(), 2);
    EXPECT_TRUE(dialog->BandShown());
    Move({110, 60}, true);
    EXPECT_EQ(dialog->BandCorner(), QPoint(110, 60));
    Release({110, 60});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The band's own edge is left out: corners (10, 10) and (110, 60) are 100 by 50 apart, and one
    // pixel goes on each side, leaving 98 by 48 from (11, 11).
    EXPECT_EQ(dialog->Result(), screenPicture().copy(11, 11, 98, 48));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A click without dragging starts a band that follows the mouse; the next
// click ends it.
TEST_F(CaptureDlgTest, TwoClicksMarkTheCorners)
{
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(dialog->PressCount(), 1);
    EXPECT_TRUE(dialog->isVisible());
    Move({50, 50}, false);
    Move({80, 70}, false);
    EXPECT_TRUE(dialog->BandShown());
    EXPECT_EQ(dialog->BandStart(), QPoint(20, 20));
    EXPECT_EQ(dialog->BandCorner(), QPoint(80, 70));
    EXPECT_EQ(dialog->PressCount(), 1);
    Press({80, 70});
    EXPECT_EQ(dialog->PressCount(), 2);
    EXPECT_EQ(dialog->BandStart(), QPoint(20, 20)); // the second press is not a new start
    Release({80, 70});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result(), screenPicture().copy(21, 21, 58, 48));
}

// Three pixels of width are refused although the height is 200, so one short side is enough.
TEST_F(CaptureDlgTest, TooSmallAnAreaIsRefused)
{
    Press({10, 10});
    Move({13, 210}, true); // 3 x 200
    Release({13, 210});
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->Result().isNull());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
              QStringLiteral("The selected area is too small to capture.\nTry re-capturing a bigger area."));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);
}

TEST_F(CaptureDlgTest, EscapeOrTheRightButtonCancels)
{
    // Esc comes here with a band already started; the right button below comes before any corner
    // is set.
    Press({10, 10});
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->Result().isNull());

    CCaptureDlg other(screenPicture(), QRect(0, 0, 400, 300));
    other.show();
    send(&other, QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.texts().isEmpty());
}
