#include "picture/CaptureArea.h"
#include "platform/ScreenPixels.h"

#include <QImage>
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

// A desktop that hands out no picture, or a black one, has nothing to capture.
TEST(ScreenPixels, NullOrBlackIsNoPicture)
{
    EXPECT_FALSE(ScreenPixels::IsUsable(QImage()));
    QImage black(64, 48, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_FALSE(ScreenPixels::IsUsable(black));
    black.setPixel(63, 47, 0xFF010000);
    EXPECT_TRUE(ScreenPixels::IsUsable(black));
}
