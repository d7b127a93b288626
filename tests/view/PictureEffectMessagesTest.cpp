// The picture tools' messages: the preview, the final effect and its undo.
#include "ViewTestSupport.h"

#include "elements/CBtImage.h"
#include "elements/CRectangle.h"
#include "picture/EffectParams.h"

namespace {

QImage busyPicture()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    // Red peaks at 29 * 8 = 232 and green at 19 * 12 = 228, but x * y reaches 551, hence the
    // modulo for blue. Column 3 alone is transparent, so a test can see whether an effect keeps
    // alpha.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixel(x, y, qRgba(x * 8, y * 12, (x * y) % 256, x == 3 ? 0 : 255));
    return image;
}

} // namespace

class PictureMessagesTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
        picture = std::make_shared<CBtImage>(QPoint(110, 110), busyPicture(), 400, 400, false);
        picture->m_section = doc.m_currentSection;
        doc.AddElement(picture);
        Select({picture});
        // A deep copy, so that effects on the element's own pixels cannot change the reference.
        original = picture->m_picture.copy();
        // Cleared last, so that IsModified() tells what a test's messages did and not the setup.
        doc.SetModifiedFlag(false);
    }

    void Send(int code, int value)
    {
        EffectParams params;
        params.code = code;
        params.value1 = value;
        view->SendViewMessage(ViewMessage::ApplyPictureEffect{params});
    }
    // Step 1 opens a preview and 0 ends it with the old pixels back; -1 comes before effects that
    // apply at once.
    void Preview(int step) { view->SendViewMessage(ViewMessage::PicturePreview{step}); }

    std::shared_ptr<CBtImage> picture;
    QImage original;
};

TEST_F(PictureMessagesTest, CancelAfterPreviewStepsGivesBackTheExactPixelsWithoutAnUndoStep)
{
    Preview(1);
    Send(Effect::Brightness, 120);
    EXPECT_NE(picture->m_picture, original);
    Send(Effect::Brightness, -60);
    Send(Effect::FadeEdges, 30);
    EXPECT_EQ(doc.UndoDepth(), 0);
    Preview(0);
    EXPECT_EQ(picture->m_picture, original);
    EXPECT_FALSE(picture->InPreview());
    EXPECT_EQ(doc.UndoDepth(), 0);
    // Nothing changed, so there is nothing to save.
    EXPECT_FALSE(doc.IsModified());
}

// Ending a preview has to put the modified flag back as it was, not simply clear it.
TEST_F(PictureMessagesTest, CancelKeepsEarlierChangesMarked)
{
    doc.SetModifiedFlag(true);
    Preview(1);
    Send(Effect::Contrast, 50);
    Preview(0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PictureMessagesTest, OkAddsExactlyOneUndoStepAndUndoRestoresThePixels)
{
    Preview(1);
    Send(Effect::Brightness, 120);
    Send(Effect::Brightness, 80);
    Preview(0); // OK: end the preview, then apply once more outside it
    Send(Effect::Brightness, 80);
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(doc.IsModified());
    const QImage result = picture->m_picture.copy();
    EXPECT_NE(result, original);

    Run(57643); // Undo
    ASSERT_EQ(doc.Elements().size(), 1);
    // Undo leaves another object in the document, so the restored picture is looked up there; the
    // fixture's pointer still refers to the changed one.
    auto* restored = dynamic_cast<CBtImage*>(doc.Elements().first().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_picture, original);
    // ... and the picture that was changed still has its result, for redo.
    EXPECT_EQ(picture->m_picture, result);
}

TEST_F(PictureMessagesTest, ImmediateEffectsAndTurnsAreOneStepEach)
{
    Preview(-1);
    Send(Effect::Invert, 0);
    EXPECT_EQ(doc.UndoDepth(), 1);
    // busyPicture draws red 5 * 8 = 40 in column 5, which inverts to 215.
    EXPECT_EQ(qRed(picture->m_picture.pixel(5, 5)), 255 - qRed(original.pixel(5, 5)));
    // Column 3 was transparent and stays so: inverting leaves alpha alone.
    EXPECT_EQ(qAlpha(picture->m_picture.pixel(3, 5)), 0);
    host.panel.reloaded.clear();
    Send(Effect::RotateRight, 0);
    EXPECT_EQ(doc.UndoDepth(), 2);
    // A quarter turn swaps the sides of the 30 x 20 picture.
    EXPECT_EQ(picture->m_pictureWidth, 20);
    EXPECT_EQ(picture->m_pictureHeight, 30);
    // The panel shows the new pixel size.
    ASSERT_EQ(host.panel.reloaded.size(), 1);
    EXPECT_EQ(host.panel.reloaded.first().get(), picture.get());
}

TEST_F(PictureMessagesTest, ANonPictureFirstSelectedChangesNothing)
{
    auto rect = Add<CRectangle>(CardRect(100, 100, 150, 150));
    Select({picture, rect});
    Preview(1);
    EXPECT_FALSE(picture->InPreview());
    // With no preview open, an accepted Invert would cost an undo step, so the checks below show
    // that the message was dropped whole.
    Send(Effect::Invert, 0);
    EXPECT_EQ(picture->m_picture, original);
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
}
