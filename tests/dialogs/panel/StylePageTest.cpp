// The "Style" page: colours, border, pattern, no fill, shadow switch,
// transparency, and its picture and freehand variants.
#include "PanelFixture.h"

#include "TestSupport.h"
#include "dialogs/controls/CGradientPatternCbo.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/ColorPopup.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"
#include "elements/CBtImage.h"
#include "elements/CFreehandLine.h"
#include "elements/CRectangle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// A colour of the button's palette, chosen with the mouse.
void ChoosePaletteColor(ColorButton* button, int cell)
{
    // The first click opens the popup, so Popup() is asked for only after it.
    QTest::mouseClick(button, Qt::LeftButton);
    // A failed ASSERT returns from this helper only and the calling test runs on, so its own
    // colour checks still have to fail. Without the ASSERT, the next line would use a null popup.
    ASSERT_NE(button->Popup(), nullptr);
    // A negative cell means the default entry. CellOf also gives -1 for a colour the palette
    // lacks, so such a colour ends up choosing the default here.
    QToolButton* entry = cell < 0 ? button->Popup()->DefaultEntry() : button->Popup()->Cell(cell);
    QTest::mouseClick(entry, Qt::LeftButton);
}

// The first cell with exactly this colour, or -1. All 32 bits are compared, alpha included, so
// callers must pass opaque values such as 0xFFFF0000.
int CellOf(QRgb color)
{
    for (int i = 0; i < ColorPopup::kCellCount; ++i) {
        if (ColorPopup::CellColor(i) == color)
            return i;
    }
    return -1;
}

} // namespace

// Starts each test with a selected rectangle 100 wide and 60 high. The page is filled by the click
// that selects the element, so a test that writes a field of rect directly has to click rect again
// before the page shows it.
class StylePage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
        ClickOn(rect);
        page = sheet->ShapePage();
    }
    std::shared_ptr<CRectangle> rect;
    CPropShape* page = nullptr;
};

TEST_F(StylePage, ColoursGoIntoTheElementAtOnce)
{
    // The colours go in without "Apply": each choice is written to the element and makes one undo
    // step, which gives the depth of 3 below.
    ChoosePaletteColor(Control<ColorButton>(page, 1144), CellOf(0xFFFF0000));
    EXPECT_EQ(rect->m_fillColor, 0xFFFF0000);
    ChoosePaletteColor(Control<ColorButton>(page, 1145), CellOf(0xFF00FF00));
    EXPECT_EQ(rect->m_fillColor2, 0xFF00FF00);
    ChoosePaletteColor(Control<ColorButton>(page, 1143), CellOf(0xFF0000FF));
    EXPECT_EQ(rect->m_lineColor, 0xFF0000FF);
    EXPECT_EQ(doc.UndoDepth(), 3);
    // The pattern samples follow the fill colours.
    auto* pattern = Control<CGradientPatternCbo>(page, 1025);
    // The combo box keeps its own copy of both colours for its samples, so a change at either
    // colour button has to be handed on to it.
    EXPECT_EQ(pattern->FillColor(), 0xFFFF0000);
    EXPECT_EQ(pattern->SecondColor(), 0xFF00FF00);

    // Each button's default entry gives the colour it shows for it.
    ChoosePaletteColor(Control<ColorButton>(page, 1143), -1);
    ChoosePaletteColor(Control<ColorButton>(page, 1144), -1);
    ChoosePaletteColor(Control<ColorButton>(page, 1145), -1);
    // Choosing the default is compared with the page's constants, not with what the rectangle had
    // at first.
    EXPECT_EQ(rect->m_lineColor, CPropShape::kDefaultLineColor);
    EXPECT_EQ(rect->m_fillColor, CPropShape::kDefaultFillColor);
    EXPECT_EQ(rect->m_fillColor2, CPropShape::kDefaultSecondColor);
}

TEST_F(StylePage, BorderPatternAndDash)
{
    auto* step = Control<UpDownControl>(page, 1004);
    auto* width = Control<QLineEdit>(page, 1006);
    EXPECT_EQ(width->text(), QStringLiteral("1"));
    QTest::mouseClick(step->UpButton(), Qt::LeftButton);
    EXPECT_EQ(rect->m_lineWidth, 2);
    // From 2, another 25 clicks would reach 27; the control stops at 20, and the field and the
    // element stop with it.
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(step->UpButton(), Qt::LeftButton);
    EXPECT_EQ(width->text(), QStringLiteral("20"));
    EXPECT_EQ(rect->m_lineWidth, 20);
    // 25 clicks down from 20 would go to -5. The lower end is 0, which is a valid border width.
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(step->DownButton(), Qt::LeftButton);
    EXPECT_EQ(rect->m_lineWidth, 0);

    auto* dash = Control<QComboBox>(page, 1008);
    EXPECT_EQ(dash->count(), 5);
    EXPECT_EQ(dash->itemText(4), QStringLiteral("Dash Dot Dot"));
    dash->setFocus();
    // A key press that moves the current entry is enough to apply it: from entry 0 to 1, and the
    // index itself is the line style.
    QTest::keyClick(dash, Qt::Key_Down);
    EXPECT_EQ(rect->m_lineStyle, 1);

    auto* pattern = Control<CGradientPatternCbo>(page, 1025);
    // The entry number is the fill style, from 0 to 42, so 43 entries are needed. Later checks
    // read the last one by index, which is why a wrong count ends the test here.
    ASSERT_EQ(pattern->count(), 43);
    EXPECT_EQ(pattern->itemText(0), QStringLiteral("00:"));
    EXPECT_EQ(pattern->itemText(1), QStringLiteral("01"));
    EXPECT_EQ(pattern->itemText(42), QStringLiteral("42"));
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Down);
    // The rectangle's pattern was at entry 1, so one step down stores 2.
    EXPECT_EQ(rect->m_fillStyle, 2);
}

// Paints single entries into an image and reads pixels back, so neither an open list nor the
// screen is involved.
TEST_F(StylePage, PatternSamplesArePaintedWithTheFillOfTheElements)
{
    auto* pattern = Control<CGradientPatternCbo>(page, 1025);
    pattern->SetColors(0xFFFF0000, 0xFF0000FF);
    QImage image(200, 24, QImage::Format_ARGB32);
    // White is filled in again for each style, so nothing of the sample painted before can be
    // mistaken for the new one. The painter ends with the lambda, before the image is read.
    const auto paint = [&](int style) {
        image.fill(Qt::white);
        QPainter p(&image);
        pattern->PaintEntry(p, image.rect(), style);
    };
    paint(1);
    // Style 1 is the first colour alone. The point lies inside the sample, at half the height of
    // the 24 pixel row.
    EXPECT_EQ(TestSupport::Pixel(image, 120, 12), 0xFFFF0000u);
    // The sample's frame is black, two pixels wide.
    int x = image.width() - 1;
    // Walks left from column 199 over the white margin to the sample's right edge. The check for x
    // > 0 ends the walk if nothing was painted at all.
    while (x > 0 && TestSupport::Pixel(image, x, 12) == 0xFFFFFFFFu)
        --x;
    EXPECT_EQ(TestSupport::Pixel(image, x, 12), 0xFF000000u);
    EXPECT_EQ(TestSupport::Pixel(image, x - 1, 12), 0xFF000000u);
    // The third pixel in is already fill, so the frame is exactly two wide.
    EXPECT_EQ(TestSupport::Pixel(image, x - 2, 12), 0xFFFF0000u);
    // A vertical gradient from the second colour at the top to the first.
    paint(28);
    // Rows 6 and 18 are a quarter and three quarters of the way down. Only the direction of the
    // change is compared, since the exact shades depend on how the gradient is stepped.
    const QRgb top = TestSupport::Pixel(image, 120, 6);
    const QRgb bottom = TestSupport::Pixel(image, 120, 18);
    EXPECT_GT(qBlue(top), qBlue(bottom));
    EXPECT_LT(qRed(top), qRed(bottom));
    // No sample for "None".
    paint(0);
    EXPECT_NE(TestSupport::Pixel(image, 120, 12), 0xFFFF0000u);
}

TEST_F(StylePage, NoFillInsideDisablesTheFillAndDrawsTheShapeHollow)
{
    rect->m_fillColor = 0xFFFF0000;
    rect->m_shadowOn = 1;
    // The fields were set directly on the element; this click loads them into the page, so that
    // the boxes start from the element's real state.
    ClickOn(rect);
    const QPoint inside = view->CardToScreen(QPoint(150, 130));
    // Two units right of the edge at 200 and within the rectangle's height: the fill cannot reach
    // this point, so any colour here comes from the shadow.
    const QPoint shadow = view->CardToScreen(QPoint(202, 115));
    EXPECT_EQ(view->RenderFrame().pixel(inside), 0xFFFF0000u);
    // The shadow's shade is not fixed here, only that something other than the white page is seen.
    EXPECT_NE(view->RenderFrame().pixel(shadow), 0xFFFFFFFFu);

    auto* noFill = Control<QCheckBox>(page, 1012);
    Click(noFill);
    EXPECT_EQ(rect->m_unfilled, 1);
    // The shadow box is switched off together with the two colours and the pattern, since a hollow
    // shape casts no shadow.
    for (int id : {1144, 1145, 1025, 1026})
        EXPECT_FALSE(Control(page, id)->isEnabled()) << id;
    // White is the page showing through: the inside is left unpainted.
    EXPECT_EQ(view->RenderFrame().pixel(inside), 0xFFFFFFFFu);
    // The shadow that fell right of the rectangle is gone too.
    EXPECT_EQ(view->RenderFrame().pixel(shadow), 0xFFFFFFFFu);

    Click(noFill);
    EXPECT_EQ(rect->m_unfilled, 0);
    // Clearing the box gives back all four controls, the shadow box included.
    for (int id : {1144, 1145, 1025, 1026})
        EXPECT_TRUE(Control(page, id)->isEnabled()) << id;
}

TEST_F(StylePage, ShowShadowSwitchesTheShadowAtOnce)
{
    EXPECT_EQ(Control<QCheckBox>(page, 1026)->text(), QStringLiteral("Show Shadow"));
    EXPECT_EQ(Control<QCheckBox>(page, 1012)->text(), QStringLiteral("No Fill Inside"));
    // This label belongs to the picture variant. isVisibleTo asks whether it would show if the
    // page did, so the answer does not depend on the tab in front.
    EXPECT_FALSE(Control(page, 1161)->isVisibleTo(page));
    Click(Control<QCheckBox>(page, 1026));
    EXPECT_EQ(rect->m_shadowOn, 1);
    Click(Control<QCheckBox>(page, 1026));
    EXPECT_EQ(rect->m_shadowOn, 0);
    // On and off again are two steps, though the element is back where it began.
    EXPECT_EQ(doc.UndoDepth(), 2);
}

// The slider shows transparency, the element stores opacity, and the two add up to 255. The slider
// ends at 250, so loading has to limit the value.
TEST_F(StylePage, TransparencySlider)
{
    auto* slider = Control<TrackBar>(page, 1147);
    auto* text = Control<QLabel>(page, 1155);
    EXPECT_EQ(slider->maximum(), 250);
    EXPECT_EQ(slider->tickInterval(), 20);
    EXPECT_EQ(slider->singleStep(), 5);
    EXPECT_EQ(slider->pageStep(), 10);

    rect->m_opacity = 160;
    ClickOn(rect);
    // 255 - 160 = 95.
    EXPECT_EQ(slider->value(), 95);
    EXPECT_EQ(text->text(), QStringLiteral("(95)"));
    slider->setFocus();
    // One single step of 5 takes the slider to 100, which is applied at once as 255 - 100 = 155.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(text->text(), QStringLiteral("(100)"));
    EXPECT_EQ(rect->m_opacity, 155);
    // Writing m_opacity directly made no undo step; the key press made the only one.
    EXPECT_EQ(doc.UndoDepth(), 1);

    // Nearly invisible elements load at the end of the slider.
    rect->m_opacity = 3;
    ClickOn(rect);
    // 255 - 3 would be 252, which is past the end and is cut to 250.
    EXPECT_EQ(slider->value(), 250);
    EXPECT_EQ(text->text(), QStringLiteral("(250)"));

    // "Apply" takes the slider's position as well.
    slider->setValue(40);
    Click(Control<QPushButton>(page, 1104));
    // 255 - 40 = 215.
    EXPECT_EQ(rect->m_opacity, 215);
}

TEST_F(StylePage, FreehandLinesHaveNoFillToChoose)
{
    auto line = std::make_shared<CFreehandLine>(QPoint(250, 250), QPoint(300, 300));
    for (QPointF p : {QPointF(250, 250), QPointF(280, 290), QPointF(300, 300)})
        line->AddPoint(p);
    // The box is taken from the points, here 250 to 300 both ways; the points are scaled along
    // with this box when its width changes.
    line->m_rect = line->PointBounds();
    AddElement(line);
    ClickOn(line);
    for (int id : {1012, 1144, 1145, 1025})
        EXPECT_FALSE(Control(page, id)->isEnabled()) << id;
    // The shadow stays available, unlike with "No Fill Inside", where it goes off with the fill.
    EXPECT_TRUE(Control(page, 1026)->isEnabled());
    // Its points scale with the box.
    ShowTab(sheet->ShapeGeneralPage());
    Retype(Control<QLineEdit>(sheet->ShapeGeneralPage(), 1108), QStringLiteral("100"));
    EXPECT_EQ(line->GetRect().Width(), 100);
    // The width goes from 50 to 100 with the left edge kept at 250, so the last point moves from
    // 300 to 250 + 50 * 2 = 350. The tolerance leaves room for rounding on the way, as the width
    // is typed digit by digit.
    EXPECT_NEAR(line->Points().last().x(), 350.0, 0.5);
}

// Selects a picture and keeps two pages at hand: the boxes for the proportions are on one, the
// size fields they act on are on the other.
class PicturePage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        QImage pixels(800, 600, QImage::Format_ARGB32);
        pixels.fill(qRgba(10, 20, 30, 255));
        // One fully transparent pixel, to show that a new opacity does not make clear parts
        // visible.
        pixels.setPixel(0, 0, qRgba(0, 0, 0, 0));
        picture = std::make_shared<CBtImage>(QPoint(60, 60), pixels, 2000, 2000, false);
        // 200 x 150 has the same 4:3 proportion as the 800 x 600 pixels, so the expected sizes are
        // whole numbers.
        picture->m_rect = CardRect(60, 60, 260, 210);
        AddElement(picture);
        ClickOn(picture);
        page = sheet->ShapePage();
        general = sheet->ShapeGeneralPage();
    }
    std::shared_ptr<CBtImage> picture;
    CPropShape* page = nullptr;
    CPropShapeGeneral* general = nullptr;
};

TEST_F(PicturePage, TheCheckBoxesKeepTheProportions)
{
    // These are the same two boxes that are "Show Shadow" and "No Fill Inside" for a shape. For a
    // picture they get other captions and must not write the shadow and fill fields.
    auto* width = Control<QCheckBox>(page, 1026);
    auto* height = Control<QCheckBox>(page, 1012);
    EXPECT_EQ(width->text(), QStringLiteral("Based on Width"));
    EXPECT_EQ(height->text(), QStringLiteral("Based on Height"));
    EXPECT_TRUE(Control(page, 1161)->isVisibleTo(page));
    EXPECT_EQ(Control<QLabel>(page, 1161)->text(), QStringLiteral("Fix Aspect Ratio => (wt/ht)"));
    for (int id : {1144, 1145, 1025, 1146})
        EXPECT_FALSE(Control(page, id)->isEnabled()) << id;
    EXPECT_EQ(Control<QLabel>(general, 1194)->text(), QStringLiteral("Actual Size: 800 x 600 Pixels"));

    // Ticking applies nothing by itself.
    Click(width);
    // Only a later change of size uses the ticks, so there is nothing to undo yet.
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_EQ(picture->m_shadowOn, 0);

    ShowTab(general);
    // Pasted, so that the width arrives as one value; typed, it would pass through 4 and 40 first.
    // The height follows as 400 * 3 / 4 = 300, which puts the corner at 460, 360.
    Paste(Control<QLineEdit>(general, 1108), QStringLiteral("400"));
    EXPECT_EQ(picture->GetRect(), CardRect(60, 60, 460, 360));
    EXPECT_EQ(Control<QLineEdit>(general, 1109)->text(), QStringLiteral("300"));
    EXPECT_EQ(picture->m_shadowOn, 0);

    // "Based on Height" keeps the height; while it is ticked "Based on
    // Width" cannot be.
    ShowTab(page);
    // The second click unticks "Based on Width", so that only the height leads from here on.
    Click(width);
    Click(height);
    EXPECT_FALSE(width->isEnabled());
    ShowTab(general);
    Paste(Control<QLineEdit>(general, 1109), QStringLiteral("150"));
    // The height leads now: 150 * 4 / 3 = 200, which is the box the picture began with.
    EXPECT_EQ(picture->GetRect(), CardRect(60, 60, 260, 210));
    EXPECT_EQ(picture->m_unfilled, 0);

    // A shape after the picture has its shadow and fill boxes back.
    auto rect = Add<CRectangle>(CardRect(300, 300, 350, 350));
    // The rectangle lies clear of the picture, which ends at 260, 210, so the click selects the
    // shape. The pointers taken above stay in use: the boxes are relabelled, not replaced.
    ClickOn(rect);
    EXPECT_EQ(width->text(), QStringLiteral("Show Shadow"));
    EXPECT_EQ(height->text(), QStringLiteral("No Fill Inside"));
    EXPECT_FALSE(Control(page, 1161)->isVisibleTo(page));
    EXPECT_TRUE(Control(page, 1144)->isEnabled());
}

TEST_F(PicturePage, ReleasingTheSliderPutsTheOpacityIntoThePixels)
{
    auto* slider = Control<TrackBar>(page, 1147);
    slider->setValue(95);
    slider->setFocus();
    // The slider goes from 95 to 100, so the opacity is 155. For a picture it is also written into
    // the alpha of the pixels, not just into the field.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(picture->m_opacity, 155);
    EXPECT_EQ(qAlpha(picture->m_picture.pixel(10, 10)), 155);
    // The colour is kept; only the alpha changes.
    EXPECT_EQ(qRed(picture->m_picture.pixel(10, 10)), 10);
    EXPECT_EQ(qAlpha(picture->m_picture.pixel(0, 0)), 0);
    // The snapshot before the change keeps its pixels.
    const auto* before = dynamic_cast<const CBtImage*>(doc.UndoSnapshot(0).first().get());
    ASSERT_NE(before, nullptr);
    // The pixels are changed in the live picture, so the snapshot must not share them, or undo
    // would bring back the faded ones.
    EXPECT_EQ(qAlpha(before->m_picture.pixel(10, 10)), 255);

    // "Apply" stores the opacity but leaves the pixels alone.
    slider->setValue(0);
    Click(Control<QPushButton>(page, 1104));
    EXPECT_EQ(picture->m_opacity, 255);
    // After "Apply" the field and the pixels may differ: the opacity is 255 while the alpha is
    // still 155.
    EXPECT_EQ(qAlpha(picture->m_picture.pixel(10, 10)), 155);
}
