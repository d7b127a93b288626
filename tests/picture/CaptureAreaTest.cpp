#include "picture/CaptureArea.h"
#include "platform/ScreenPixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

TEST(CaptureArea, TooSmallAndTaken)
{
    const struct
    {
        QPoint start, end;
        bool tooSmall;
        QRect taken;
    } cases[] = {
        {{10, 10}, {110, 60}, false, {11, 11, 98, 48}},
        {{110, 60}, {10, 10}, false, {11, 11, 98, 48}}, // dragged up and left
        {{10, 10}, {13, 210}, true, {}},                // 3 x 200
        {{10, 10}, {210, 13}, true, {}},
        {{10, 10}, {14, 14}, false, {11, 11, 2, 2}},
        {{-5, -5}, {50, 50}, false, {0, 0, 49, 49}},           // off the screen's top-left
        {{600, 400}, {900, 700}, false, {601, 401, 199, 199}}, // past its bottom-right (800 x 600)
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.start.x() << "," << k.start.y() << " " << k.end.x() << "," << k.end.y());
        EXPECT_EQ(CaptureArea::IsTooSmall(k.start, k.end), k.tooSmall);
        if (!k.tooSmall) {
            EXPECT_EQ(CaptureArea::Taken(k.start, k.end, QSize(800, 600)), k.taken);
        }
    }
}

// A desktop that is black all over is captured black; only a platform that
// answers a grab with no picture has none to give.
TEST(ScreenPixels, ABlackScreenIsAPictureAndOnlyNoAnswerIsNone)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The headless screen shows nothing: it is black from corner to corner.
    const QImage shot = ScreenPixels::Grab(screen);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.format(), QImage::Format_ARGB32);
    EXPECT_EQ(shot.size(), (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize());
    EXPECT_EQ(shot.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() - 1), 0xFF000000u);

    EXPECT_TRUE(ScreenPixels::FromGrab(QPixmap()).isNull());
    QPixmap black(64, 48);
    black.fill(Qt::black);
    const QImage picture = ScreenPixels::FromGrab(black);
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.pixel(63, 47), 0xFF000000u);
}
