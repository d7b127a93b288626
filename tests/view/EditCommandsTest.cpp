// The keyboard and the edit commands on the selection.
#include "ViewTestSupport.h"

#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "platform/RecordingPrompt.h"
#include "view/ViewClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

// Drives the view with key presses, clicks and command ids, and checks what they leave in the
// document: the element list, the selection, the undo depth and the modified flag, along with the
// calls recorded by the host's panel. MakeView comes first in each test. Elements added straight
// to the document take no snapshot, so the undo depth counts only what the commands themselves
// did. The clipboard is the application's own and outlives a test, so each paste here follows a
// copy, a cut or a direct fill in the same test.
TEST_F(ViewTest, ArrowsNudgeWithTheCentreRuleAndOneSnapshotEach)
{
    MakeView();
    const int w = doc.SectionWidth();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    // Its centre is at x = w + 45, on the page's last half inch (the page
    // runs from 50 to w + 50): ten more and it would leave the page.
    auto edge = Add<CRectangle>(CardRect(w + 20, 100, w + 70, 150));
    auto locked = Add<CRectangle>(CardRect(200, 200, 250, 250));
    locked->m_locked = 1;
    // One key press acts on all three, but each is judged by itself: the edge rectangle and the
    // locked one stay put without holding back the first.
    Select({a, edge, locked});
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(a->GetRect(), CardRect(110, 100, 160, 150));
    EXPECT_EQ(edge->GetRect(), CardRect(w + 20, 100, w + 70, 150));
    EXPECT_EQ(locked->GetRect(), CardRect(200, 200, 250, 250));
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(doc.IsModified());

    // The centre goes from w + 45 to w + 46, within the limit of w + 50, although part of the
    // rectangle already lies beyond the page.
    Key(Qt::Key_Right); // one more still fits
    EXPECT_EQ(edge->GetRect(), CardRect(w + 21, 100, w + 71, 150));
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    EXPECT_EQ(a->GetRect(), CardRect(110, 100, 160, 150));
    // Five presses moved something, one snapshot each. Five is also where the history stops
    // growing (see the alignment test), so a sixth press could not be told apart by this count.
    EXPECT_EQ(doc.UndoDepth(), 5);

    doc.ClearSelection();
    // The flag is cleared first, since the moves above have set it; otherwise the check could not
    // show that an arrow key without a selection changes nothing.
    doc.SetModifiedFlag(false);
    Key(Qt::Key_Left);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewTest, KeysForDeleteSelectAllAndTypingOnAText)
{
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 200, 150));
    auto rect = Add<CRectangle>(CardRect(300, 100, 350, 150));
    Key(Qt::Key_A, Qt::ControlModifier);
    // The selection lists the element added last first, the reverse of the document's order.
    EXPECT_EQ(doc.Selection(), (QList<ElementPtr>{rect, text}));

    Select({rect});
    // The record is emptied once and not again before the text's turn, so the single entry
    // expected below also shows that neither the key on the rectangle nor selecting the text
    // forced the panel open.
    host.panel.shown.clear();
    Key(Qt::Key_K);
    EXPECT_TRUE(host.panel.shown.isEmpty());
    Select({text});
    Key(Qt::Key_7);
    ASSERT_EQ(host.panel.shown.size(), 1);
    EXPECT_EQ(host.panel.shown.first().element, text);
    EXPECT_TRUE(host.panel.shown.first().forceOpen);
    // The typed key only opens the panel for the text; the character itself is not put into the
    // element by the view.
    EXPECT_EQ(text->m_text, QString());

    Key(Qt::Key_Delete);
    EXPECT_EQ(doc.Elements(), QList<ElementPtr>{rect});
}

TEST_F(ViewTest, DeleteTakesUnlockedAndDeselectsLocked)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto locked = Add<CRectangle>(CardRect(200, 100, 250, 150));
    locked->m_locked = 1;
    Select({a, locked});
    Run(Cmd::ClearSelection);
    EXPECT_EQ(doc.Elements(), QList<ElementPtr>{locked});
    EXPECT_TRUE(doc.Selection().isEmpty());
    EXPECT_TRUE(doc.TrackerElements().isEmpty());
    // One snapshot covers the whole command, however the selected elements fared.
    EXPECT_EQ(doc.UndoDepth(), 1);
    // A null element alone would prove little, as it may be null before any call; the count shows
    // that the panel was really told to show nothing.
    EXPECT_GT(host.panel.calls, 0);
    EXPECT_EQ(host.panel.showing, nullptr);

    Run(Cmd::EditClear); // nothing selected: nothing happens
    EXPECT_EQ(doc.UndoDepth(), 1);
}

TEST_F(ViewTest, SelectAllSkipsBackgroundsAndOtherSections)
{
    MakeView();
    auto background = std::make_shared<CBkgImage>(QImage(2, 2, QImage::Format_ARGB32), 10, 10);
    // The background is put on the section being edited, so that it can only be left out for its
    // kind and not for its section.
    background->m_section = 1;
    doc.AddElement(background);
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 250, 150));
    auto elsewhere = Add<CRectangle>(CardRect(200, 100, 250, 150));
    elsewhere->m_section = 2;
    Run(Cmd::SelectAll);
    // The two lists hold the same elements in opposite orders: the tracker's follows the document,
    // the selection's runs from the last to the first. Code that relies on an order must pick the
    // right one.
    EXPECT_EQ(doc.TrackerElements(), (QList<ElementPtr>{a, b}));
    EXPECT_EQ(doc.Selection(), (QList<ElementPtr>{b, a}));
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewTest, UndoAndRedoThroughTheCommands)
{
    MakeView();
    Run(Cmd::ToolRectangle);
    Click(QPoint(100, 100));
    Run(Cmd::ToolRectangle);
    Click(QPoint(200, 200));
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_TRUE(StateOf(Cmd::EditUndo).enabled);
    EXPECT_FALSE(StateOf(Cmd::EditRedo).enabled);
    // Drawing the rectangles has set the flag; it is cleared so that the check after the undo
    // shows that undoing counts as a change too.
    doc.SetModifiedFlag(false);
    Run(Cmd::EditUndo);
    EXPECT_EQ(doc.Elements().size(), 1);
    // Undo brings back another element list, so nothing stays selected and the panel is told to
    // let go of its element.
    EXPECT_TRUE(doc.Selection().isEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(host.panel.calls, 0);
    EXPECT_EQ(host.panel.showing, nullptr);
    EXPECT_TRUE(StateOf(Cmd::EditRedo).enabled);
    Run(Cmd::EditRedo);
    EXPECT_EQ(doc.Elements().size(), 2);
}

TEST_F(ViewTest, StackingOrder)
{
    MakeView();
    auto background = std::make_shared<CBkgImage>(QImage(2, 2, QImage::Format_ARGB32), 10, 10);
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto c = Add<CRectangle>(CardRect(100, 100, 150, 150));
    // The list runs from the bottom to the top of the stack. The background is put in the middle
    // on purpose, to see which command brings it back to the bottom.
    QList<ElementPtr> elements = doc.Elements();
    elements.insert(1, background); // a, bg, b, c
    doc.SetElements(elements);

    Select({c});
    Run(Cmd::OneStepFront); // c is on top: nothing, no snapshot
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{a, background, b, c}));
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());

    // In two steps: a, background, b, c becomes c, a, background, b, and then background, c, a, b.
    // No element ends up below a background.
    Run(Cmd::MoveToBack); // c to the head, then the background under it
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{background, c, a, b}));
    Select({a});
    Run(Cmd::MoveToFront);
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{background, c, b, a}));
    Select({b});
    Run(Cmd::OneStepBack);
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{background, b, c, a}));
    Run(Cmd::OneStepFront);
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{background, c, b, a}));
    // Four commands changed the order and took a snapshot each; the first one, which had nowhere
    // to move c, took none.
    EXPECT_EQ(doc.UndoDepth(), 4);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewTest, LockingIsNeitherAnUndoStepNorAChange)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 250, 150));
    Select({a});
    Run(Cmd::Lock);
    EXPECT_EQ(a->m_locked, 1);
    EXPECT_EQ(b->m_locked, 0);
    EXPECT_EQ(host.panel.reloaded.last(), a);
    // Only the first rectangle is selected, so the second one's lock shows that this command goes
    // by the card and not by the selection.
    Run(Cmd::LockAll);
    EXPECT_EQ(b->m_locked, 1);
    Run(Cmd::UnlockAll);
    EXPECT_EQ(a->m_locked + b->m_locked, 0);
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewTest, GroupAlignAndSameSizeByTheFirstSelected)
{
    MakeView();
    auto first = Add<CRectangle>(CardRect(100, 100, 140, 130)); // 40 x 30, selected first
    auto second = Add<CRectangle>(CardRect(60, 200, 160, 260)); // 100 x 60
    auto third = Add<CRectangle>(CardRect(200, 150, 220, 170)); // 20 x 20, locked
    // A lock stops a nudge and a delete but not these commands: the locked rectangle is expected
    // to move and resize like the others.
    third->m_locked = 1;
    Select({first, second, third});

    // A command and where it must leave the three rectangles, each time from the same starting
    // places.
    struct Case
    {
        int command;
        CardRect first, second, third;
    };
    // Alignment goes by the union of the three, 60 to 220 across and 100 to 260 down, not by the
    // first one. The size commands do go by the first, 40 x 30, and keep each rectangle's top-left
    // corner: the second goes from 60..160 to 60..100 in width.
    const Case cases[] = {
        {Cmd::AlignLeft, {60, 100, 100, 130}, {60, 200, 160, 260}, {60, 150, 80, 170}},
        {Cmd::AlignRight, {180, 100, 220, 130}, {120, 200, 220, 260}, {200, 150, 220, 170}},
        // union 60..220: centre 140
        {Cmd::AlignCenter, {120, 100, 160, 130}, {90, 200, 190, 260}, {130, 150, 150, 170}},
        {Cmd::AlignTop, {100, 100, 140, 130}, {60, 100, 160, 160}, {200, 100, 220, 120}},
        {Cmd::AlignBottom, {100, 230, 140, 260}, {60, 200, 160, 260}, {200, 240, 220, 260}},
        // union 100..260: middle 180
        {Cmd::AlignMiddle, {100, 165, 140, 195}, {60, 150, 160, 210}, {200, 170, 220, 190}},
        {Cmd::SameWidth, {100, 100, 140, 130}, {60, 200, 100, 260}, {200, 150, 240, 170}},
        {Cmd::SameHeight, {100, 100, 140, 130}, {60, 200, 160, 230}, {200, 150, 220, 180}},
        {Cmd::SameSize, {100, 100, 140, 130}, {60, 200, 100, 230}, {200, 150, 240, 180}},
    };
    // The rectangles are put back before each command, so a case does not depend on the one before
    // it.
    for (const Case& c : cases) {
        first->MoveTo(CardRect(100, 100, 140, 130));
        second->MoveTo(CardRect(60, 200, 160, 260));
        third->MoveTo(CardRect(200, 150, 220, 170));
        const int depth = doc.UndoDepth();
        doc.SetModifiedFlag(false);
        Run(c.command);
        EXPECT_EQ(first->GetRect(), c.first) << c.command;
        EXPECT_EQ(second->GetRect(), c.second) << c.command;
        EXPECT_EQ(third->GetRect(), c.third) << c.command;
        // The undo history holds at most five steps. With nine commands the depth grows from 0 to
        // 5 and then stays there, hence the minimum.
        EXPECT_EQ(doc.UndoDepth(), std::min(depth + 1, 5)) << c.command;
        EXPECT_TRUE(doc.IsModified()) << c.command;
    }
}

TEST_F(ViewTest, CentreOnThePage)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(10, 20, 110, 70)); // 100 x 50
    Select({a});
    Run(Cmd::CenterHorizontally);
    // The halves are whole numbers: 425 / 2 gives 212, not 212.5. The last 50 is where the page
    // starts in the view's coordinates.
    EXPECT_EQ(a->GetRect(), CardRect(212, 20, 312, 70)); // 425 / 2 - 50 + 50
    Run(Cmd::CenterVertically);
    EXPECT_EQ(a->GetRect(), CardRect(212, 300, 312, 350)); // 550 / 2 - 25 + 50
    // Moved off centre on both axes, so that the one command has to correct both.
    a->MoveTo(CardRect(0, 0, 100, 50));
    Run(Cmd::CenterBoth);
    EXPECT_EQ(a->GetRect(), CardRect(212, 300, 312, 350));
    EXPECT_EQ(host.panel.reloaded.last(), a);
}

TEST_F(ViewTest, RotationWrapsOnlyPastAWholeTurn)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    Select({a});
    for (int i = 0; i < 8; ++i)
        Run(Cmd::RotateClockwise);
    // Eight steps of 45 make exactly -360, which is kept as it is; the ninth would make -405 and
    // becomes -45. The other direction mirrors this: 360 and 45 more give 45.
    EXPECT_EQ(a->m_rotation, -360);
    Run(Cmd::RotateClockwise);
    EXPECT_EQ(a->m_rotation, -45);
    a->m_rotation = 360;
    Run(Cmd::RotateAntiClockwise);
    EXPECT_EQ(a->m_rotation, 45);
}

TEST_F(ViewTest, TextStyleChangesOnlyTextsAndShowsTheFirstTextsState)
{
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 200, 150));
    auto rect = Add<CRectangle>(CardRect(300, 100, 350, 150));
    Select({rect});
    EXPECT_FALSE(StateOf(Cmd::Bold).enabled);
    Select({text, rect});
    // One text in the selection is enough to enable the command; the rectangle beside it is passed
    // over.
    EXPECT_TRUE(StateOf(Cmd::Bold).enabled);
    EXPECT_FALSE(StateOf(Cmd::Bold).checked);
    Run(Cmd::Bold);
    Run(Cmd::Italic);
    Run(Cmd::Underline);
    EXPECT_EQ(text->m_font.weight, 700);
    EXPECT_EQ(text->m_font.italic, 1);
    EXPECT_EQ(text->m_font.underline, 1);
    EXPECT_EQ(rect->m_font, LogFont());
    EXPECT_TRUE(StateOf(Cmd::Bold).checked);
    EXPECT_TRUE(StateOf(Cmd::Italic).checked);
    EXPECT_TRUE(StateOf(Cmd::Underline).checked);
    // The command is a switch: run again on a bold text, it takes the weight from 700 back to 400.
    // That is the fourth snapshot, after bold, italic and underline.
    Run(Cmd::Bold);
    EXPECT_EQ(text->m_font.weight, 400);
    EXPECT_EQ(doc.UndoDepth(), 4);
}

TEST_F(ViewTest, PropertiesCommandForcesThePanelOpen)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    Select({a});
    Run(Cmd::Properties);
    EXPECT_EQ(host.panel.shown.last().element, a);
    // The same forced opening that typing on a selected text asks for.
    EXPECT_TRUE(host.panel.shown.last().forceOpen);
}

// --- clipboard

TEST_F(ViewTest, CopyThenPasteTwiceLandsBothPastesTenFromTheCopy)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 260, 150));
    Select({a, b});
    Run(Cmd::EditCopy);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(ViewClipboard::kElementFormat));
    Run(Cmd::EditPaste);
    Run(Cmd::EditPaste);
    // Elements 0 and 1 are the originals, 2 and 3 the first paste, 4 and 5 the second.
    ASSERT_EQ(doc.Elements().size(), 6);
    for (int paste = 0; paste < 2; ++paste) {
        QList<CardRect> rects;
        for (int i = 0; i < 2; ++i)
            rects.append(doc.Elements()[2 + paste * 2 + i]->GetRect());
        // Both pastes are offset from the copied places, so the second lies exactly on the first
        // and not at 120. The order within a paste is left open, hence the search in the list.
        EXPECT_TRUE(rects.contains(CardRect(110, 110, 160, 160))) << paste;
        EXPECT_TRUE(rects.contains(CardRect(210, 110, 270, 160))) << paste;
    }
    // The last paste is the selection, on the current section.
    EXPECT_EQ(doc.Selection().size(), 2);
    for (const ElementPtr& e : doc.Selection()) {
        EXPECT_EQ(e->m_section, 1);
        EXPECT_EQ(e->m_kind, Kind::Rectangle);
        EXPECT_TRUE(doc.Elements().mid(4).contains(e));
    }
    // One snapshot for each paste, however many elements it brings; copying takes none.
    EXPECT_EQ(doc.UndoDepth(), 2);
    EXPECT_TRUE(doc.IsModified());
}

// Other programs are offered a PNG picture of the selection as it prints
// (at 300 dpi, recorded in the file) and the texts as plain text; the
// program itself pastes its own elements alone.
TEST_F(ViewTest, CopyOffersOtherProgramsAPictureAndTheTexts)
{
    MakeView();
    auto box = Add<CRectangle>(CardRect(100, 100, 200, 150));
    box->m_fillColor = 0xFFC02030;
    auto first = Add<CText>(CardRect(100, 200, 300, 250));
    first->m_text = QStringLiteral("Happy");
    auto other = Add<CRectangle>(CardRect(300, 300, 350, 350));
    auto second = Add<CText>(CardRect(100, 260, 300, 300));
    second->m_text = QStringLiteral("Birthday");
    // Selected in another order than the card's.
    Select({second, box, first});
    Run(Cmd::EditCopy);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(ViewClipboard::kElementFormat));
    EXPECT_TRUE(data->formats().contains(QStringLiteral("image/png")));
    EXPECT_TRUE(data->formats().contains(QStringLiteral("text/plain")));
    // The texts are joined in the card's order, one to a line, although the second one was
    // selected first.
    EXPECT_EQ(data->text(), QStringLiteral("Happy\nBirthday"));
    const QByteArray png = data->data(QStringLiteral("image/png"));
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const QImage picture = QImage::fromData(png, "PNG");
    ASSERT_FALSE(picture.isNull());
    // The PNG stores whole dots per metre, so 300 dpi comes back as 11811, a trifle under 300;
    // hence the tolerance.
    EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 300.0, 0.1);
    // The box's middle in its colour, three pixels a card unit from the
    // selection's top-left corner, which the box holds.
    EXPECT_EQ(picture.pixel(150, 75), 0xFFC02030u);
    // The texts reach down to the second one's line.
    EXPECT_GT(picture.height(), (270 - 100) * 3);

    // Pasted back here, the elements come alone: no text box, no picture.
    Run(Cmd::EditPaste);
    // Four elements were there and three are pasted; a text box or a picture made from the other
    // formats would push the count higher.
    EXPECT_EQ(doc.Elements().size(), 7);
    EXPECT_EQ(doc.Selection().size(), 3);

    // Shapes alone: a picture of just them, and no text.
    Select({other});
    Run(Cmd::EditCopy);
    // The data is fetched again: the new copy replaced the clipboard's contents, and the earlier
    // pointer may no longer be valid.
    data = QApplication::clipboard()->mimeData();
    EXPECT_FALSE(data->hasText());
    const QImage alone = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    // 50 units square and its outline: cut to what it draws.
    EXPECT_NEAR(alone.width(), 150, 2 * 3 * other->m_lineWidth + 2);
    // The width may differ from 150 by the outline on both sides, at three pixels a unit, and two
    // pixels of rounding.
    EXPECT_EQ(alone.width(), alone.height());
    EXPECT_EQ(alone.pixel(alone.width() / 2, alone.height() / 2), other->m_fillColor);
}

TEST_F(ViewTest, CutAndDuplicateWithALockedElement)
{
    MakeView();
    auto locked = Add<CRectangle>(CardRect(100, 100, 150, 150));
    locked->m_locked = 1;
    Select({locked});
    Run(Cmd::DuplicateSelection);
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(110, 110, 160, 160));
    // The copy of a locked element starts out unlocked, so it can be moved or deleted at once.
    EXPECT_EQ(doc.Elements().last()->m_locked, 0);

    auto plain = Add<CRectangle>(CardRect(300, 300, 350, 350));
    Select({plain});
    Run(Cmd::EditCut);
    EXPECT_FALSE(doc.Elements().contains(plain));
    Run(Cmd::EditPaste);
    // A paste after a cut is offset by ten as well; the element does not return to where it was
    // cut.
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(310, 310, 360, 360));
}

TEST_F(ViewTest, PastedTextMakesABoxFromItsLengthWithoutASnapshot)
{
    MakeView();
    QApplication::clipboard()->setText(QStringLiteral("abcd"));
    Run(Cmd::EditPaste);
    ASSERT_EQ(doc.Elements().size(), 1);
    const ElementPtr text = doc.Elements().first();
    EXPECT_EQ(text->m_kind, Kind::Text);
    EXPECT_EQ(text->m_text, QStringLiteral("abcd"));
    EXPECT_EQ(text->GetRect(), CardRect(22, 22, 120, 120));
    // Unlike pasted elements or a pasted picture, pasted text adds no undo step and is not
    // selected, yet the card counts as changed.
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_TRUE(doc.Selection().isEmpty());
    EXPECT_TRUE(doc.IsModified());

    // A long text is held inside the section.
    QApplication::clipboard()->setText(QString(400, QLatin1Char('x')));
    Run(Cmd::EditPaste);
    // The right and bottom edges end ten units short of the section's 425 by 550, whatever the
    // length would have asked for.
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(120, 120, 415, 540));
}

TEST_F(ViewTest, PastedPictureBecomesAPictureElement)
{
    MakeView();
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(0xFF123456);
    QApplication::clipboard()->setImage(image);
    Run(Cmd::EditPaste);
    ASSERT_EQ(doc.Elements().size(), 1);
    auto* picture = dynamic_cast<CBtImage*>(doc.Elements().first().get());
    ASSERT_NE(picture, nullptr);
    // Placed as an inserted picture is: centred on the section.
    EXPECT_EQ(picture->GetRect(), CardRect(242, 310, 282, 340));
    EXPECT_EQ(picture->m_section, 1);
    EXPECT_EQ(doc.UndoDepth(), 1);
}

TEST_F(ViewTest, DamagedClipboardElementsPasteNothingAndSaySo)
{
    MakeView();
    // It has to exist before the paste, as it records the messages shown from then on, which are
    // checked at the end.
    RecordingPrompt prompt;
    auto* data = new QMimeData;
    data->setData(ViewClipboard::kElementFormat, QByteArray::fromHex("0500ffff00"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    Run(Cmd::EditPaste);
    EXPECT_TRUE(doc.Elements().isEmpty());
    // A paste that fails must leave no trace: neither elements nor an undo step that would undo
    // nothing.
    EXPECT_EQ(doc.UndoDepth(), 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().first().icon, Prompt::Icon::Error);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("Unexpected Error occurred...")));
}
