// The picture tools' dialogs through their controls: rows, ranges, the
// scroll arithmetic, what each previews, and where they open.
#include "dialogs/CEdgeEffectsDlg.h"
#include "dialogs/CSliderOneDlg.h"
#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/TrackBar.h"
#include "view/contracts/ViewMessageTarget.h"
#include "view/contracts/ViewMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A design view that keeps what it was sent.
class RecordingView : public ViewMessageTarget
{
public:
    // Keeps the parameters of picture effects and passes over all other messages, as get_if gives
    // null for them. The length of sent is therefore the number of previews so far.
    int SendViewMessage(const ViewMessage::Message& message) override
    {
        if (const auto* effect = std::get_if<ViewMessage::ApplyPictureEffect>(&message))
            sent.append(effect->params);
        return 0;
    }
    ElementPtr SelectedElement() const override { return nullptr; }
    QRgb SectionBackground() const override { return 0xFFFFFFFF; }
    QList<EffectParams> sent;
};

// ASSERT_NE cannot be used in a function that returns a value, so a missing control is reported
// with its id through EXPECT_NE and null is returned.
template <class W> W* control(QWidget* dialog, int id)
{
    W* w = dialog->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

} // namespace

TEST(SliderDialog, RowsStandInTheirOddOrderWithTheirRanges)
{
    // One effect code and what its dialog must offer. The number of titles is also the number of
    // sliders expected to show, and those sliders share one range and one set of steps.
    struct Case
    {
        int code;
        QStringList titles; // sliders 1 to 3
        int minimum, maximum, start, tick, page, line;
    };
    // Read 2009 as one slider from 2 to 10 that starts at 3 and moves by 1. The sliders of 2000 to
    // 2002 start at 0, the middle of their range; the others do not start in the middle.
    const Case cases[] = {
        {2000, {"Brightness :"}, -250, 250, 0, 20, 10, 10},
        {2001, {"Contrast :"}, -115, 115, 0, 20, 10, 10},
        {2002, {"Red :", "Green :", "Blue :"}, -250, 250, 0, 20, 10, 10},
        {2006, {"Threshold :"}, 0, 255, 100, 25, 20, 20},
        {2009, {"Emboss :"}, 2, 10, 3, 1, 1, 1},
        {2013, {"Solarize :"}, 0, 128, 10, 20, 10, 10},
    };
    for (const Case& c : cases) {
        CSliderOneDlg dialog(c.code, nullptr);
        // isVisible() is false for all children of a hidden window, so the dialog must be shown
        // before the rows are told apart.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Edit"));
        EXPECT_EQ(dialog.SliderCount(), c.titles.size());
        // All three rows are looked up for every code, because unused ones exist and are merely
        // hidden. With 2000 there is one title, so row 0 shows and rows 1 and 2 must not.
        for (int i = 0; i < 3; ++i) {
            auto* slider = control<TrackBar>(&dialog, CSliderOneDlg::kSliderIds[size_t(i)]);
            auto* title = control<QLabel>(&dialog, CSliderOneDlg::kTitleIds[size_t(i)]);
            auto* value = control<QLabel>(&dialog, CSliderOneDlg::kValueIds[size_t(i)]);
            const bool shown = i < c.titles.size();
            EXPECT_EQ(slider->isVisible(), shown) << c.code << " slider " << i;
            EXPECT_EQ(value->isVisible(), shown);
            if (!shown)
                continue;
            EXPECT_EQ(title->text(), c.titles[i]);
            EXPECT_EQ(slider->minimum(), c.minimum);
            EXPECT_EQ(slider->maximum(), c.maximum);
            EXPECT_EQ(slider->value(), c.start);
            EXPECT_EQ(slider->tickInterval(), c.tick);
            EXPECT_EQ(slider->pageStep(), c.page);
            EXPECT_EQ(slider->singleStep(), c.line);
            EXPECT_EQ(value->text(), QString::number(c.start));
        }
    }
    // Colour balance: green above red above blue; one slider sits in the middle.
    CSliderOneDlg balance(2002, nullptr);
    balance.show();
    // y grows downwards, so a smaller y stands higher. Green (1171) must come out smaller than red
    // (1166), and blue (1174) larger, although the titles run red, green, blue.
    const int red = control<TrackBar>(&balance, 1166)->y();
    EXPECT_LT(control<TrackBar>(&balance, 1171)->y(), red);
    EXPECT_GT(control<TrackBar>(&balance, 1174)->y(), red);
}

TEST(SliderDialog, KeysMoveByTheStepsHomeTakesTheMaximumAndEachReleasePreviews)
{
    // Declared before the dialog, which holds a pointer to it, so that it is destroyed after the
    // dialog.
    RecordingView view;
    CSliderOneDlg dialog(2002, &view);
    dialog.show();
    auto* red = control<TrackBar>(&dialog, 1166);
    auto* green = control<TrackBar>(&dialog, 1171);
    red->setFocus();
    // One line step of 10 from the start value 0, and the value label follows.
    QTest::keyClick(red, Qt::Key_Right);
    EXPECT_EQ(red->value(), 10);
    EXPECT_EQ(control<QLabel>(&dialog, 1170)->text(), QStringLiteral("10"));
    // Only the distance of one page step is checked, not the direction: the slider may stand at 0
    // or 20 afterwards.
    QTest::keyClick(red, Qt::Key_PageUp);
    EXPECT_EQ(std::abs(red->value() - 10), 10);
    // Home goes to the maximum and End, further down, to the minimum, so the keys run against the
    // numbers.
    QTest::keyClick(red, Qt::Key_Home);
    EXPECT_EQ(red->value(), 250);
    QTest::keyClick(red, Qt::Key_Right); // kept within the range
    EXPECT_EQ(red->value(), 250);
    green->setFocus();
    QTest::keyClick(green, Qt::Key_End);
    EXPECT_EQ(green->value(), -250);
    // Right, PageUp, Home, Right and End make five previews. The second Right counts although the
    // slider was already at 250 and could not move, and it is the one at index 3.
    ASSERT_EQ(view.sent.size(), 5);
    EXPECT_EQ(view.sent[3].value1, 250);
    // A preview carries all the sliders, not just the one moved: red at 250, green at -250, and
    // the untouched third at 0.
    EXPECT_EQ(view.sent.last().code, 2002);
    EXPECT_EQ(view.sent.last().value1, 250);
    EXPECT_EQ(view.sent.last().value2, -250);
    EXPECT_EQ(view.sent.last().value3, 0);
    // A drag previews only when the mouse lets go.
    const int before = int(view.sent.size());
    // Setting the value moves the slider without a key or a mouse release, as in the middle of a
    // drag, so nothing is sent. Params() still gives 40 after accept(), which shows that it
    // follows the slider and not the last preview.
    red->setValue(40);
    EXPECT_EQ(view.sent.size(), before);
    dialog.accept();
    EXPECT_EQ(dialog.Params().value1, 40);
}

TEST(EffectDialogs, OpenBelowTheCursorKeepingRoomToTheDesktopsEdges)
{
    // The dialog opens 20 pixels below the cursor, but no nearer than 300 pixels to the right and
    // bottom edges, or its own size if that is larger. For 420 by 360 the limits are 1280 - 420 =
    // 860 and 1024 - 360 = 664. On the second screen the right edge is 1280 + 1024 = 2304, so x is
    // 2304 - 420 = 1884.
    const QRect desktop(0, 0, 1280, 1024);
    const QSize small(250, 200);
    // Far from both edges: x stays and y becomes 200 + 20 = 220.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(100, 200), desktop, small), QPoint(100, 220));
    // 1000 is beyond 1280 - 300 = 980, so x is drawn back while y is left alone.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(1000, 200), desktop, small), QPoint(980, 220));
    // 800 + 20 = 820 is beyond 1024 - 300 = 724, so this time y is drawn back.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(100, 800), desktop, small), QPoint(100, 724));
    // Exactly on both limits, as 704 + 20 = 724: nothing is moved.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(980, 704), desktop, small), QPoint(980, 724));
    // A dialog larger than the room moves back until all of it shows.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(1200, 900), desktop, QSize(420, 360)), QPoint(860, 664));
    // On a second screen to the right of the first.
    EXPECT_EQ(EffectPreviewDialog::PlaceFor(QPoint(2200, 100), QRect(1280, 0, 1024, 768), QSize(420, 360)),
              QPoint(1884, 120));
}

TEST(EdgeDialog, EachEffectIsTitledWithItsNameAndEnablesWhatItUses)
{
    // The last two fields say which controls are enabled: the four sides together with the colour
    // button, and the shadow box by itself.
    struct Case
    {
        int code;
        const char* windowTitle;
        const char* title;
        int maximum, start;
        bool sidesAndColour, shadow;
    };
    // Fade edges go without the shadow, and the bevel without sides, colour and shadow. The wave
    // has the short range, 2 to 10.
    const Case cases[] = {
        {2026, "Fade Edges", "Fade Edge Setting:", 50, 20, true, false},
        {2027, "Torn Edges", "Torn Edge Setting:", 50, 15, true, true},
        {2028, "Saw Edges", "Saw Edge Setting:", 50, 15, true, true},
        {2029, "Sharktooth Edges", "Shark Edge Setting:", 50, 15, true, true},
        {2030, "Wave Edges", "Wave Edge Setting:", 10, 4, true, true},
        {2031, "Beveled Edges", "Beveled Edge Setting:", 50, 12, false, false},
    };
    for (const Case& c : cases) {
        CEdgeEffectsDlg dialog(c.code, 0x00336699, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.windowTitle));
        EXPECT_EQ(control<QLabel>(&dialog, 1174)->text(), QString::fromLatin1(c.title));
        auto* size = control<TrackBar>(&dialog, 1169);
        // The minimum and the steps are the same for all six effects and so have no column in the
        // table.
        EXPECT_EQ(size->minimum(), 2);
        EXPECT_EQ(size->maximum(), c.maximum);
        EXPECT_EQ(size->value(), c.start);
        EXPECT_EQ(size->tickInterval(), 5);
        EXPECT_EQ(size->pageStep(), 5);
        EXPECT_EQ(size->singleStep(), 1);
        EXPECT_EQ(control<QLabel>(&dialog, 1175)->text(), QString::number(c.start));
        // The sides are ticked even where they are disabled, as for the bevel.
        for (int id : CEdgeEffectsDlg::kSideIds) {
            EXPECT_TRUE(control<QCheckBox>(&dialog, id)->isChecked());
            EXPECT_EQ(control<QCheckBox>(&dialog, id)->isEnabled(), c.sidesAndColour) << c.code;
        }
        EXPECT_EQ(control<ColorButton>(&dialog, 1149)->isEnabled(), c.sidesAndColour);
        EXPECT_EQ(control<QCheckBox>(&dialog, 1193)->isEnabled(), c.shadow) << c.code;
    }
}

TEST(EdgeDialog, PreviewsAsItOpensAndAfterEveryChange)
{
    RecordingView view;
    CEdgeEffectsDlg dialog(2028, 0x00336699, &view);
    // Building the dialog sends nothing; the first preview belongs to showing it.
    EXPECT_TRUE(view.sent.isEmpty());
    dialog.show();
    ASSERT_EQ(view.sent.size(), 1);
    // A reference into the view's list. It is read before the clicks below, since a further entry
    // may move the list's storage.
    const EffectParams& first = view.sent.first();
    EXPECT_EQ(first.code, 2028);
    EXPECT_EQ(first.value1, 15);
    EXPECT_EQ(first.Sides(), Side::All);
    EXPECT_EQ(first.backColor, 0x00336699);
    EXPECT_EQ(first.shadow, 0);

    // Clicks near the corner, where the box itself is drawn. The default is the middle of the
    // widget, which on a wide check box may lie beside the part that reacts.
    QTest::mouseClick(control<QCheckBox>(&dialog, 1171), Qt::LeftButton, {}, QPoint(6, 6)); // top off
    QTest::mouseClick(control<QCheckBox>(&dialog, 1193), Qt::LeftButton, {}, QPoint(6, 6)); // shadow on
    auto* size = control<TrackBar>(&dialog, 1169);
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Right);
    // The preview on opening plus one for each of the three changes. They build on each other: the
    // sides without the top, then the shadow, then the size 15 + 1 = 16.
    ASSERT_EQ(view.sent.size(), 4);
    EXPECT_EQ(view.sent[1].Sides(), Side::Left | Side::Right | Side::Bottom);
    EXPECT_EQ(view.sent[2].shadow, 1);
    EXPECT_EQ(view.sent[3].value1, 16);
    // The default entry of the colour button keeps the colour there is.
    Q_EMIT control<ColorButton>(&dialog, 1149)->colorChosen(ColorButton::kDefaultChosen);
    EXPECT_EQ(view.sent.last().backColor, 0x00336699);
    // The signal is emitted directly, so no colour menu has to be opened. A real colour replaces
    // the one the dialog was opened with.
    Q_EMIT control<ColorButton>(&dialog, 1149)->colorChosen(0x000000FF);
    EXPECT_EQ(view.sent.last().backColor, 0x000000FF);
    dialog.accept();
    EXPECT_EQ(dialog.Params().value1, 16);
    EXPECT_EQ(dialog.Params().shadow, 1);
}

TEST(EdgeDialog, TheBevelHasNoBackColour)
{
    RecordingView view;
    // The -1 given as colour must reach the view unchanged, while the size still starts at the
    // bevel's own 12.
    CEdgeEffectsDlg dialog(2031, -1, &view);
    dialog.show();
    ASSERT_EQ(view.sent.size(), 1);
    EXPECT_EQ(view.sent.first().backColor, -1);
    EXPECT_EQ(view.sent.first().value1, 12);
}
