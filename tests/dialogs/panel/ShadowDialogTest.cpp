// "Shadow Settings", on its own and opened from the pages.
#include "PanelFixture.h"

#include "TestSupport.h"
#include "dialogs/CShadowDlg.h"
#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/ColorPopup.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropText.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

void Steps(QWidget* dialog, int id, bool up, int count)
{
    auto* control = dialog->findChild<UpDownControl*>(QString::number(id));
    ASSERT_NE(control, nullptr);
    for (int i = 0; i < count; ++i)
        QTest::mouseClick(up ? control->UpButton() : control->DownButton(), Qt::LeftButton);
}

QString BoxText(QWidget* dialog, int id)
{
    return dialog->findChild<QLineEdit*>(QString::number(id))->text();
}

} // namespace

TEST(ShadowDialog, OpensWithTheShadowAndEditsACopy)
{
    ShadowSettings in;
    in.shadowOn = 1;
    in.shadowColor = 0x00112233;
    in.shadowOpacity = 3;
    in.shadowOffsetX = 28;
    in.shadowOffsetY = -2;
    CShadowDlg dialog(in);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shadow Settings"));
    auto* slider = dialog.findChild<TrackBar*>(QStringLiteral("1147"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 250);
    // The slider runs against the opacity: 255 - 3 would be 252, past the maximum, so it stands at
    // 250.
    EXPECT_EQ(slider->value(), 250);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1155"))->text(), QStringLiteral("(250)"));
    EXPECT_EQ(BoxText(&dialog, 1131), QStringLiteral("28"));
    // The stored colour has red in its lowest byte: 0x00112233 is red 0x33, green 0x22 and blue
    // 0x11, which the button reports as 0xFF332211 with full alpha.
    EXPECT_EQ(dialog.findChild<ColorButton*>(QStringLiteral("1149"))->Color(), 0xFF332211u);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("1153"))->isChecked());

    // The depths stop at 30 either way.
    Steps(&dialog, 1151, true, 5);
    // 28 + 5 would be 33 and -2 - 40 would be -42; the extra clicks have no effect once a limit is
    // reached.
    Steps(&dialog, 1152, false, 40);
    EXPECT_EQ(BoxText(&dialog, 1131), QStringLiteral("30"));
    EXPECT_EQ(BoxText(&dialog, 1132), QStringLiteral("-30"));
    // Releasing the slider sets the opacity; moving it alone does not.
    slider->setValue(100);
    // The 3 is still there, although the slider opened at 250, which would stand for 5: showing a
    // value does not rewrite it.
    EXPECT_EQ(dialog.Settings().shadowOpacity, 3);
    QTest::mouseRelease(slider, Qt::LeftButton);
    const ShadowSettings out = dialog.Settings();
    // The release takes the slider's position: 255 - 100 = 155.
    EXPECT_EQ(out.shadowOpacity, 155);
    EXPECT_EQ(out.shadowOffsetX, 30);
    EXPECT_EQ(out.shadowOffsetY, -30);
    EXPECT_EQ(out.shadowOn, 1);
    EXPECT_EQ(out.shadowColor, 0x00112233);
    // Home goes to the position of the highest opacity kept.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    // An opacity of 250 stands at 255 - 250 = 5.
    EXPECT_EQ(slider->value(), 5);
}

TEST(ShadowDialog, ThePreviewShowsTheShadowUnderAWhiteSquare)
{
    ShadowSettings in;
    in.shadowColor = 0x000000FF; // red
    in.shadowOpacity = 255;
    in.shadowOffsetX = 10;
    in.shadowOffsetY = 10;
    CShadowDlg dialog(in);
    dialog.show();
    QWidget* preview = dialog.findChild<QWidget*>(QStringLiteral("1154"));
    ASSERT_NE(preview, nullptr);
    const QImage image = preview->grab().toImage();
    const QPoint c = preview->rect().center();
    // The grabbed image is in device pixels, so widget coordinates are multiplied by this ratio
    // before a pixel is read. The mask drops the alpha byte.
    const qreal dpr = image.devicePixelRatio();
    const auto at = [&](int x, int y) { return image.pixel(int(x * dpr), int(y * dpr)) & 0xFFFFFF; };
    EXPECT_EQ(at(c.x(), c.y()), 0xFFFFFFu);           // the white square
    // The outline runs 25 from the centre, so a point 30 away is outside the square. Both offsets
    // are positive, which moves the shadow right and down: it shows at the lower right and not at
    // the lower left.
    EXPECT_EQ(at(c.x() + 30, c.y() + 30), 0xFF0000u); // the shadow beyond it
    EXPECT_EQ(at(c.x() - 25, c.y() - 25), 0x000000u); // the square's outline
    EXPECT_NE(at(c.x() - 30, c.y() + 30), 0xFF0000u); // no shadow up there
}

TEST_F(PanelTest, ShadowForAllElementsOfEverySectionWithoutSwitchingOneOn)
{
    auto first = Add<CRectangle>(CardRect(100, 100, 200, 160));
    auto lit = Add<CRectangle>(CardRect(250, 250, 300, 300));
    lit->m_shadowOn = 1;
    auto inside = std::make_shared<CText>(QPoint(100, 100), QPoint(200, 160));
    // Add would put this text in the current section. It covers the same rectangle as `first` and
    // lies later in the list, yet the click below reaches `first`, because this one belongs to
    // another section.
    inside->m_section = 2;
    doc.AddElement(inside);
    ClickOn(first);

    // Set up before the button is pressed, since that click does not return until the dialog
    // closes. The steps inside must therefore end by closing it.
    WhenDialogOpens([](QWidget* dialog) {
        Steps(dialog, 1151, true, 3);
        Steps(dialog, 1152, false, 2);
        auto* color = dialog->findChild<ColorButton*>(QStringLiteral("1149"));
        QTest::mouseClick(color, Qt::LeftButton);
        QTest::mouseClick(color->Popup()->Cell(16), Qt::LeftButton); // red
        auto* slider = dialog->findChild<TrackBar*>(QStringLiteral("1147"));
        slider->setValue(55);
        QTest::mouseRelease(slider, Qt::LeftButton);
        // With this box ticked the shadow goes to the unselected elements as well; it is not
        // ticked when the dialog opens.
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("1153")), Qt::LeftButton, {},
                          QPoint(8, 8));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Click(Control<QPushButton>(sheet->ShapePage(), 1146));

    for (const ElementPtr& e : doc.Elements()) {
        SCOPED_TRACE(e->ClassName());
        EXPECT_EQ(e->m_shadowColor, 0x000000FFu);
        // 255 - 55 = 200. The offsets start at 4, so three steps up give 7 and two steps down give
        // 2.
        EXPECT_EQ(e->m_shadowOpacity, 200);
        EXPECT_EQ(e->m_shadowOffsetX, 7);
        EXPECT_EQ(e->m_shadowOffsetY, 2);
    }
    // Colour, opacity and offsets spread, but the switch stays with each element: the dialog was
    // opened from `first` with 0, and `lit` keeps its 1.
    EXPECT_EQ(first->m_shadowOn, 0);
    EXPECT_EQ(lit->m_shadowOn, 1);
    EXPECT_EQ(inside->m_shadowOn, 0);
    // The change of the selected element is one undo step; new elements take
    // the shadow from now on.
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(view->HasShadowDefaults());
    EXPECT_EQ(view->ShadowDefaults().shadowOffsetX, 7);
}

TEST_F(PanelTest, ACancelledShadowDialogChangesNothing)
{
    auto text = Add<CText>(CardRect(100, 100, 235, 165));
    ClickOn(text);
    WhenDialogOpens([](QWidget* dialog) {
        Steps(dialog, 1151, true, 3);
        // The X depth in the dialog has gone from 4 to 7 by now; Cancel drops it, so the element
        // keeps 4 and the view gets no defaults for new elements.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Click(Control<QPushButton>(sheet->TextPage(), 1146));
    EXPECT_EQ(text->m_shadowOffsetX, 4);
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(view->HasShadowDefaults());
}
