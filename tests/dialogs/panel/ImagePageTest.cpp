// The "Image" page on a real card: its groups, and each kind of entry driven
// through the page and its dialogs as the user does.
#include "PanelFixture.h"

#include "dialogs/CEdgeEffectsDlg.h"
#include "dialogs/CSliderOneDlg.h"
#include "dialogs/controls/CLabel.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/panel/CPropImgEdit.h"
#include "elements/CBtImage.h"
#include "resources/Resources.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Red grows with x and green with y, so no two pixels of this 60 x 40 picture have the same colour
// values and a flip or turn can be checked at a single point. Column 30 is fully transparent.
QImage busyPicture()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            image.setPixel(x, y, qRgba(40 + x * 2, 60 + y * 3, 90, x == 30 ? 0 : 255));
    return image;
}

// Returns void because ASSERT_NE needs it. A failed assertion leaves this helper but not the test
// that called it.
void pressButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace

class ImagePage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        picture = std::make_shared<CBtImage>(QPoint(100, 100), busyPicture(), 400, 400, false);
        picture->m_rect = CardRect(100, 100, 220, 180);
        AddElement(picture);
        ClickOn(picture);
        page = sheet->ImagePage();
        // A deep copy taken from the element itself, so later effects on the picture cannot change
        // what they are compared with.
        original = picture->m_picture.copy();
        // Adding the picture is part of the setup; the flag is cleared so that IsModified tells
        // about the test's own actions.
        doc.SetModifiedFlag(false);
    }

    // The entries shown, top to bottom.
    QStringList ShownEntries() const
    {
        QList<CLabel*> shown;
        // findChildren returns the labels in no order tied to their place on the page, so they are
        // sorted by y afterwards. isVisibleTo tells which labels the chosen group shows, even if
        // the page itself is not on screen.
        for (CLabel* label : page->findChildren<CLabel*>())
            if (label->isVisibleTo(page))
                shown.append(label);
        std::sort(shown.begin(), shown.end(), [](CLabel* a, CLabel* b) { return a->y() < b->y(); });
        QStringList texts;
        for (CLabel* label : shown)
            texts << label->Text();
        return texts;
    }
    void ClickEntry(int code) { QTest::mouseClick(page->Entry(code), Qt::LeftButton, {}, QPoint(10, 5)); }

    std::shared_ptr<CBtImage> picture;
    CPropImgEdit* page = nullptr;
    QImage original;
};

TEST_F(ImagePage, OpensOnTheEdgeEffectsAndEachButtonShowsItsGroup)
{
    EXPECT_EQ(sheet->currentIndex(), 0);
    EXPECT_TRUE(Control<QRadioButton>(page, 1168)->isChecked());
    // The caption at opening differs from the one the same group gets once its button is clicked,
    // Apply Edge Effects in the table below.
    EXPECT_EQ(Control<QGroupBox>(page, 1165)->title(), QStringLiteral("Edge Effects"));
    EXPECT_EQ(ShownEntries(), (QStringList{" Fade Edges", " Torn Edges", " Saw Edges", " Sharktooth Edges",
                                           " Wave Edges", " Beveled Edges"}));
    struct Case
    {
        int button;
        // The title is compared as stored. In a group box title && stands for one visible
        // ampersand.
        const char* caption;
        QStringList entries;
    };
    const Case cases[] = {
        {1162,
         "Adjust Colors",
         {" Brightness", " Contrast", " Color Balance", " Invert Color", " Convert To Gray",
          " Make Black & White"}},
        {1163, "Apply Other Effects", {" Blur", " Emboss", " Sharpen", " Solarize"}},
        {1164,
         "Rotate && Flip Image",
         {" Flip Horizontal", " Flip Vertical", " Rotate Right", " Rotate Left"}},
        {1168,
         "Apply Edge Effects",
         {" Fade Edges", " Torn Edges", " Saw Edges", " Sharktooth Edges", " Wave Edges", " Beveled Edges"}},
    };
    for (const Case& c : cases) {
        Click(Control<QRadioButton>(page, c.button));
        EXPECT_EQ(Control<QGroupBox>(page, 1165)->title(), QString::fromLatin1(c.caption));
        EXPECT_EQ(ShownEntries(), c.entries) << c.button;
    }
    CLabel* entry = page->Entry(2003);
    EXPECT_EQ(entry->TextColor(), QColor(0, 0, 128));
    EXPECT_EQ(entry->BkColor(), QColor(216, 228, 248));
    EXPECT_EQ(entry->LabelFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(entry->cursor().shape(), Resources::HandCursor().shape());
    // Nothing was applied by looking.
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST_F(ImagePage, ImmediateEffectsAndTurnsApplyAtOnceAsOneUndoStepEach)
{
    Click(Control<QRadioButton>(page, 1162));
    ClickEntry(2003);
    // The exclusive or flips the three colour channels and leaves alpha alone, which is what
    // inverting has to do.
    EXPECT_EQ(picture->m_picture.pixel(5, 5), original.pixel(5, 5) ^ 0x00FFFFFF);
    EXPECT_EQ(doc.UndoDepth(), 1);
    Click(Control<QRadioButton>(page, 1164));
    ClickEntry(2040);
    // A quarter turn swaps width and height, 60 x 40 to 40 x 60.
    EXPECT_EQ(picture->m_picture.size(), QSize(40, 60));
    EXPECT_EQ(doc.UndoDepth(), 2);
    EXPECT_TRUE(doc.IsModified());
    // The group stays as the user chose it.
    EXPECT_TRUE(Control<QRadioButton>(page, 1164)->isChecked());
}

TEST_F(ImagePage, SliderDialogPreviewsAndCancelGivesThePictureBack)
{
    Click(Control<QRadioButton>(page, 1162));
    QImage duringPreview;
    // The handler has to be set before the entry is clicked, because ClickEntry comes back after
    // the dialog has closed. Everything done while it is open happens in the handler.
    WhenDialogOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("329"));
        auto* slider = dialog->findChild<TrackBar*>(QStringLiteral("1166"));
        ASSERT_NE(slider, nullptr);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right); // 0 -> 10, previewed on release
        QTest::keyClick(slider, Qt::Key_Right); // 20
        // Copied while the dialog is open, since Cancel puts the old picture back.
        duringPreview = picture->m_picture.copy();
        pressButton(dialog, QDialogButtonBox::Cancel);
    });
    ClickEntry(2000);
    EXPECT_NE(duringPreview, original);
    // Brightness 20 scales a channel by 255 / (255 - 20). The red of 40 at the corner becomes
    // 43.4, cut to 43.
    EXPECT_EQ(qRed(duringPreview.pixel(0, 0)), int(40 * 255.0 / 235.0));
    EXPECT_EQ(picture->m_picture, original);
    EXPECT_FALSE(picture->InPreview());
    // The previews changed the picture, yet after Cancel they must leave neither an undo step nor
    // a modified document.
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ImagePage, SliderDialogOkKeepsTheEffectAsOneUndoStep)
{
    Click(Control<QRadioButton>(page, 1162));
    WhenDialogOpens([&](QWidget* dialog) {
        auto* slider = dialog->findChild<TrackBar*>(QStringLiteral("1166"));
        ASSERT_NE(slider, nullptr);
        slider->setFocus();
        // The contrast factor is 128 / (128 - 115), nearly 10. The sampled pixel has the channels
        // 50, 75 and 90, so all three run past 255.
        QTest::keyClick(slider, Qt::Key_Home); // the top of the range: 115
        pressButton(dialog, QDialogButtonBox::Ok);
    });
    ClickEntry(2001);
    // Contrast 115: f = 128 / 13; every channel above 26 comes out white.
    EXPECT_EQ(picture->m_picture.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(doc.UndoDepth(), 1);
    doc.Undo();
    // The element is fetched from the document again, as the one there after an undo need not be
    // the object that picture points to.
    auto* restored = dynamic_cast<CBtImage*>(doc.Elements().first().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_picture, original);
}

TEST_F(ImagePage, EdgeDialogFadesIntoTheSectionsBackground)
{
    doc.m_background[0] = 0xFFFF0000; // a red front
    ClickOn(picture);                 // the page opens again and takes it
    // The page holds the colour with red in the lowest byte, so the opaque red 0xFFFF0000 arrives
    // as 0x000000FF.
    EXPECT_EQ(page->BackColor(), 0x000000FF);
    QRgb whileOpen = 0;
    WhenDialogOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("330"));
        EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("1193"))->isEnabled());
        // The dialog previewed once as it opened: 20 % of 60 columns.
        whileOpen = picture->m_picture.pixel(0, 20);
        pressButton(dialog, QDialogButtonBox::Ok);
    });
    ClickEntry(2026);
    // The outermost column reaches the red but for the single-precision step.
    EXPECT_EQ(whileOpen, qRgb(254, 0, 0));
    EXPECT_EQ(picture->m_picture.pixel(0, 20), qRgb(254, 0, 0));
    // The fade is 12 columns wide, 20 % of 60, so the middle of the picture has to stay as it was.
    EXPECT_EQ(picture->m_picture.pixel(30, 20), original.pixel(30, 20));
    EXPECT_EQ(doc.UndoDepth(), 1);
}

TEST_F(ImagePage, TheKeyboardReachesTheEntries)
{
    Click(Control<QRadioButton>(page, 1164));
    CLabel* flip = page->Entry(2021);
    flip->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(flip->hasFocus());
    QTest::keyClick(flip, Qt::Key_Space);
    // Flipping sideways moves column 0 to column 59, the last of 60.
    EXPECT_EQ(picture->m_picture.pixel(59, 0), original.pixel(0, 0));
    QTest::keyClick(flip, Qt::Key_Return);
    // The second flip brings the original back, but it is a change of its own, so the undo depth
    // is 2 and not 0.
    EXPECT_EQ(picture->m_picture, original);
    EXPECT_EQ(doc.UndoDepth(), 2);
}

TEST_F(ImagePage, AnEntryOutsideThePanelDoesNothing)
{
    // This page stands alone, without the sheet that ties the fixture's page to the card. Its
    // entry can be clicked, but with no picture behind it the click has to pass without effect.
    CPropImgEdit alone;
    alone.show();
    QTest::mouseClick(alone.Entry(2003), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(picture->m_picture, original);
    EXPECT_EQ(doc.UndoDepth(), 0);
}
