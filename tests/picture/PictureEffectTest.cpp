// The picture element under the effects: turns, flips and the preview.
#include "picture/PictureEffect.h"
#include "PictureFixtures.h"
#include "elements/CBtImage.h"
#include "picture/CImageProcessor.h"

#include <gtest/gtest.h>

namespace {

EffectParams value(int v)
{
    EffectParams p;
    p.value1 = v;
    return p;
}

} // namespace

TEST(PictureEffect, TurnsSwapTheSizeButKeepTheFrame)
{
    // The sides differ, so a turn that failed to swap width and height would show.
    CBtImage element(QPoint(100, 100), PictureFixtures::Busy(300, 200), 2000, 2000, false);
    const CardRect frame = element.m_rect;
    const QImage before = element.m_picture;
    PictureEffect::Apply(element, Effect::RotateRight, {});
    EXPECT_EQ(element.m_picture.size(), QSize(200, 300));
    EXPECT_EQ(element.m_pictureWidth, 200);
    EXPECT_EQ(element.m_pictureHeight, 300);
    EXPECT_EQ(element.m_rect, frame);
    EXPECT_EQ(element.m_picture.format(), QImage::Format_ARGB32);
    // Clockwise: the top-left corner goes to the top right.
    EXPECT_EQ(element.m_picture.pixel(199, 0), before.pixel(0, 0));
    // A pixel (x, y) of the 300 x 200 picture lands at (199 - y, x), so (299, 199) goes to (0,
    // 299).
    EXPECT_EQ(element.m_picture.pixel(0, 299), before.pixel(299, 199));
    PictureEffect::Apply(element, Effect::RotateLeft, {});
    EXPECT_EQ(element.m_picture, before);
}

TEST(PictureEffect, Flips)
{
    const QImage busy = PictureFixtures::Busy(7, 5);
    CBtImage element;
    element.m_picture = busy;
    PictureEffect::Apply(element, Effect::FlipHorizontal, {});
    EXPECT_EQ(element.m_picture.pixel(6, 1), busy.pixel(0, 1));
    PictureEffect::Apply(element, Effect::FlipVertical, {});
    // The flips add up: (0, 0) went to (6, 0) and now to (6, 4). That pixel has alpha 0 in the
    // fixture, so its colour must survive even where it can't be seen.
    EXPECT_EQ(element.m_picture.pixel(6, 4), busy.pixel(0, 0));
}

TEST(PictureEffect, CodesBelow2000ChangeNothing)
{
    CBtImage element;
    element.m_picture = PictureFixtures::Busy(7, 5);
    const QImage before = element.m_picture;
    // 1999 is the last code below the limit, and the value is not zero, so a code wrongly taken
    // for an effect would have a setting to work with.
    PictureEffect::Apply(element, 1999, value(100));
    EXPECT_EQ(element.m_picture, before);
}

// Each preview step starts again from the picture the preview began with,
// and ending the preview gives back exactly those pixels.
TEST(PictureEffect, PreviewStepsStartFromTheOriginalAndEndingRestoresIt)
{
    CBtImage element;
    element.m_picture = PictureFixtures::Busy(40, 30);
    // copy() gives the expected picture pixels of its own, so nothing done to the element can
    // reach them.
    const QImage original = element.m_picture.copy();

    PictureEffect::Preview(element, 1);
    EXPECT_TRUE(element.InPreview());
    PictureEffect::Preview(element, 1); // a second begin keeps the first copy
    PictureEffect::Apply(element, Effect::Brightness, value(200));
    PictureEffect::Apply(element, Effect::Brightness, value(-80));
    PictureEffect::Apply(element, Effect::FadeEdges, value(30));
    // Only this last step may show. If steps piled up, a channel of 100 would be clipped to 255 by
    // the first, fall to about 175 and end near 228, even without the fade; from the original it
    // becomes 130.
    PictureEffect::Apply(element, Effect::Brightness, value(60));

    // The expected picture is made by the processor directly, without the element or its preview.
    QImage once = original.copy();
    CImageProcessor(once).Brightness(once, 60);
    EXPECT_EQ(element.m_picture, once);

    PictureEffect::Preview(element, -1); // nothing
    EXPECT_TRUE(element.InPreview());
    PictureEffect::Preview(element, 0);
    EXPECT_FALSE(element.InPreview());
    // Ending the preview must also let go of the saved copy, not just put its pixels back.
    EXPECT_TRUE(element.m_previewCopy.isNull());
    EXPECT_EQ(element.m_picture, original);
    PictureEffect::Preview(element, 0); // an end without a begin changes nothing
    EXPECT_EQ(element.m_picture, original);
}

TEST(PictureEffect, AFullCloneKeepsThePixelsBeforeTheEffect)
{
    CBtImage element;
    element.m_picture = PictureFixtures::Busy(20, 10);
    const QImage original = element.m_picture.copy();
    const std::shared_ptr<CBtImage> kept = element.FullClone();
    PictureEffect::Apply(element, Effect::Invert, {});
    EXPECT_EQ(kept->m_picture, original);
    // Without this check an Invert that did nothing would pass the test.
    EXPECT_NE(element.m_picture, original);
}
