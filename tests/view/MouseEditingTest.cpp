// Drawing elements with the tools, picking, moving and resizing with the
// mouse, double-clicks and right clicks.
#include "ViewTestSupport.h"

#include "elements/CBtImage.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "elements/TextBlock.h"
#include "platform/CommandIds.h"
#include "view/CEditText.h"
#include "view/CMultiRectTracker.h"
#include "view/TrackerGestures.h"

#include <QApplication>
#include <QDialog>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

// Walks a table of tools, clicking once with each at the same card point. The tool is chosen anew
// in each round because making an element sets the document back to the pointer, so a second click
// would pick rather than draw.
TEST_F(ViewTest, ClickWithAToolMakesItsClickSizeAndGoesBackToThePointer)
{
    MakeView();
    struct Case
    {
        int command;
        int width, height;
    };
    const Case cases[] = {
        {Cmd::ToolRectangle, 50, 50},   {Cmd::ToolText, 135, 65},         {Cmd::ToolCalloutLeft, 100, 50},
        {Cmd::ToolExplosion, 150, 150}, {Cmd::ToolMoon, 100, 75},         {Cmd::ToolStar, 75, 75},
        {Cmd::ToolEllipse, 50, 50},     {Cmd::ToolCalloutRight, 100, 50},
    };
    for (const Case& c : cases) {
        Run(c.command);
        Click(QPoint(100, 100));
        ASSERT_FALSE(doc.Elements().isEmpty());
        const ElementPtr made = doc.Elements().last();
        // A click has no extent, so the tool's own size is laid from the clicked point to the
        // right and down: the text tool's 135 x 65 at (100, 100) gives (100, 100, 235, 165).
        EXPECT_EQ(made->GetRect(), CardRect(100, 100, 100 + c.width, 100 + c.height)) << c.command;
        EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);
        ASSERT_EQ(doc.Selection().size(), 1);
        EXPECT_EQ(doc.Selection().first(), made);
        EXPECT_TRUE(doc.TrackerElements().contains(made));
        EXPECT_TRUE(host.panel.shown.last().forceOpen);
        EXPECT_EQ(host.panel.shown.last().element, made);
        // Both the elements and the selection have to go before the next round. Otherwise the next
        // click at the same point would land on this element, and the check for a non-empty
        // document would pass even if the next tool made nothing.
        doc.SetElements({});
        doc.ClearSelection();
    }
    EXPECT_TRUE(doc.IsModified());
}

// Sets a section and shadow defaults first, then lets a click make a text, which must carry both
// from the start. The depth of 1 at the end also shows that sending the shadow settings to an
// empty document pushed no snapshot of its own.
TEST_F(ViewTest, NewElementIsOneUndoStepOnTheCurrentSectionWithItsDefaults)
{
    MakeView();
    view->SetCurrentSection(3);
    ShadowSettings shadow{1, 0x00112233, 99, 7, 8};
    view->SendViewMessage(ViewMessage::ApplyShadowAll{shadow});
    Run(Cmd::ToolText);
    Click(QPoint(100, 100));
    ASSERT_EQ(doc.Elements().size(), 1);
    const ElementPtr text = doc.Elements().first();
    EXPECT_EQ(text->m_text, QStringLiteral("Double Click To Edit"));
    EXPECT_EQ(text->m_section, 3);
    EXPECT_EQ(text->m_shadowColor, 0x00112233u);
    EXPECT_EQ(text->m_shadowOpacity, 99);
    EXPECT_EQ(text->m_shadowOffsetX, 7);
    EXPECT_EQ(text->m_shadowOffsetY, 8);
    // The new text takes colour, opacity and offsets from the settings, but not the leading 1 that
    // switches the shadow on: a new element starts with its shadow off.
    EXPECT_EQ(text->m_shadowOn, 0);
    EXPECT_EQ(doc.UndoDepth(), 1);
    // The snapshot holds the document as it was before the element was added, so undoing this step
    // leads back to an empty page.
    EXPECT_TRUE(doc.UndoSnapshot(0).isEmpty());
}

TEST_F(ViewTest, DragSizesAndTheToolsClickSizeAlongAnUnmovedAxis)
{
    MakeView();
    // A vertical drag of 80 with the text tool: the text's click size wins.
    Run(Cmd::ToolText);
    // With no movement in x, the drag counts as a click in both directions: the dragged height of
    // 80 is dropped and 135 x 65 gives right 235 and bottom 165.
    Drag(QPoint(100, 100), QPoint(100, 180));
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(100, 100, 235, 165));
    // A horizontal drag of 120 with the rectangle: 50 high.
    Run(Cmd::ToolRectangle);
    // One unit of vertical movement still counts as unmoved. The width of 120 is kept, and the
    // height comes from the click size: 300 + 50 = 350, not 301.
    Drag(QPoint(100, 300), QPoint(220, 301));
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(100, 300, 220, 350));
    // A drag up and left is normalised.
    Run(Cmd::ToolRectangle);
    Drag(QPoint(300, 400), QPoint(200, 330));
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(200, 330, 300, 400));
}

// Runs four drags around the page's borders. The first two make nothing and so leave the rectangle
// tool active, which is why the third needs no new tool command and the fourth, after a successful
// drag, does.
TEST_F(ViewTest, DragsOutsideTheSectionMakeNothingAndStartAtZero)
{
    MakeView(1.5f, QSize(1200, 1100));
    const int w = doc.SectionWidth();
    Run(Cmd::ToolRectangle);
    // Choosing the tool may already have reported to the panel. Clearing the record makes the
    // check below speak of the failed drag alone, which must show the panel's empty page.
    host.panel.shown.clear();
    Drag(QPoint(w + 10, 10), QPoint(w + 60, 60));
    EXPECT_TRUE(doc.Elements().isEmpty());
    EXPECT_EQ(doc.UndoDepth(), 0);
    ASSERT_FALSE(host.panel.shown.isEmpty());
    EXPECT_EQ(host.panel.shown.last().element, nullptr);
    // The tool stays for the next try.
    EXPECT_EQ(doc.m_drawingTool, Kind::Rectangle);

    // The desk around the page takes nothing: not the margin left of it...
    Drag(QPoint(10, 10), QPoint(40, 45));
    EXPECT_TRUE(doc.Elements().isEmpty());
    // ...but the page's last half inch, right and bottom, does.
    const int h = doc.SectionHeight();
    Drag(QPoint(w + 20, h + 20), QPoint(w + 45, h + 45));
    ASSERT_EQ(doc.Elements().size(), 1);
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(w + 20, h + 20, w + 45, h + 45));
    // Emptied so that the count of 1 after the last drag can come only from that drag.
    doc.SetElements({});
    Run(Cmd::ToolRectangle);

    // Left of the margin the drag starts at x = 0.
    const QPoint from = Px(QPoint(0, 100)) - QPoint(20, 0);
    // The press is sent in raw pixels, 20 to the left of card x = 0. The left edge is held at 0
    // while y passes through unchanged, so a release at (60, 160) gives (0, 100, 60, 160).
    QTest::mousePress(Surface(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Surface(), Px(QPoint(60, 160)));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, Px(QPoint(60, 160)));
    ASSERT_EQ(doc.Elements().size(), 1);
    EXPECT_EQ(doc.Elements().last()->GetRect(), CardRect(0, 100, 60, 160));
}

// Keeps the button down between the steps to look at the state in the middle of a drag. Until the
// release the view holds the element; afterwards the view has none and the document has one.
TEST_F(ViewTest, ElementBeingDrawnFollowsTheMouseAndIsPainted)
{
    MakeView();
    Run(Cmd::ToolRectangle);
    Press(QPoint(100, 100));
    MoveTo(QPoint(160, 140));
    ASSERT_NE(view->ElementBeingDrawn(), nullptr);
    EXPECT_EQ(view->ElementBeingDrawn()->GetRect(), CardRect(100, 100, 160, 140));
    // Its outline is drawn while the drag goes on.
    const QImage frame = view->RenderFrame();
    // The middle of the top edge, halfway between x = 100 and x = 160. The loop takes the darkest
    // of three pixel rows around it, because rounding from card units to pixels may put the thin
    // line one row higher or lower.
    const QPoint edge = Px(QPoint(130, 100));
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        darkest = std::min(darkest, qGray(frame.pixel(edge + QPoint(0, dy))));
    EXPECT_LT(darkest, 128);
    MoveTo(QPoint(200, 240));
    EXPECT_EQ(view->ElementBeingDrawn()->GetRect(), CardRect(100, 100, 200, 240));
    Release(QPoint(200, 240));
    EXPECT_EQ(view->ElementBeingDrawn(), nullptr);
    EXPECT_EQ(doc.Elements().size(), 1);
}

// Compares an open and a closed point list drawn by the same kind of mouse path, then a click with
// no path at all. The two lists differ in one point, the one that closes the curve.
TEST_F(ViewTest, FreehandLineRecordsTheMouseAndTheClosedCurveCloses)
{
    MakeView();
    Run(Cmd::ToolFreehand);
    Press(QPoint(100, 100));
    for (const QPoint p : {QPoint(110, 105), QPoint(130, 120), QPoint(150, 110)})
        MoveTo(p);
    Release(QPoint(150, 110));
    ASSERT_EQ(doc.Elements().size(), 1);
    auto* line = dynamic_cast<PointListElement*>(doc.Elements().first().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_kind, Kind::FreehandLine);
    // Three moves give three points. Neither the press at (100, 100) nor the release at the place
    // of the last move is recorded, so the bounds start at (110, 105) and not at the pressed
    // point.
    EXPECT_EQ(line->Points().size(), 3);
    EXPECT_EQ(line->GetRect(), CardRect(110, 105, 150, 120));

    Run(Cmd::ToolClosedCurve);
    Press(QPoint(200, 200));
    for (const QPoint p : {QPoint(210, 200), QPoint(230, 240), QPoint(200, 230)})
        MoveTo(p);
    Release(QPoint(200, 230));
    auto* curve = dynamic_cast<PointListElement*>(doc.Elements().last().get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_kind, Kind::ClosedCurve);
    // Three recorded moves plus a copy of the first point, added at the end to close the curve,
    // make four.
    ASSERT_EQ(curve->Points().size(), 4);
    EXPECT_EQ(curve->Points().last(), curve->Points().first());

    // A click without moving draws no freehand line.
    Run(Cmd::ToolFreehand);
    // Unlike the rectangle tool, which falls back to a click size, the freehand tool has no points
    // to work with here, so the count stays at the two elements drawn before.
    Click(QPoint(300, 300));
    EXPECT_EQ(doc.Elements().size(), 2);
}

// The press lands inside an existing rectangle while a drawing tool is active. The two lists part
// ways here: the selection holds just the new element, while the tracker holds the one below first
// and the new one after it.
TEST_F(ViewTest, DrawingOnAnElementPicksItTooAndBothShowHandles)
{
    MakeView();
    auto below = Add<CRectangle>(CardRect(80, 80, 300, 300));
    Run(Cmd::ToolRectangle);
    Click(QPoint(100, 100));
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{doc.Elements().last()});
    EXPECT_EQ(doc.TrackerElements(), (QList<ElementPtr>{below, doc.Elements().last()}));
}

// Each part puts two candidates under (150, 150), or one that is too large, and checks which is
// picked. The order of the element list is the drawing order, so the last one lies on top.
TEST_F(ViewTest, ClickPickPrefersFilledOnTopAndSmallerUnderUnfilled)
{
    MakeView();
    auto filled = Add<CRectangle>(CardRect(100, 100, 200, 200));
    auto line = Add<CLine>(CardRect(50, 50, 400, 400)); // unfilled, on top, larger
    Click(QPoint(150, 150));
    // The line covers 350 x 350 = 122500 and the rectangle 100 x 100 = 10000. The line is on top
    // but unfilled, so the search goes on below it and the smaller area wins.
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{filled});

    // An unfilled element smaller than the filled one below wins by area.
    doc.SetElements({filled});
    auto small = Add<CLine>(CardRect(140, 140, 160, 160));
    // A click on bare page drops the selection left by the step before, so that the next click is
    // a fresh pick and not a press on an element that is already selected.
    Click(QPoint(40, 40));
    Click(QPoint(150, 150));
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{small});

    // A filled element on top is taken at once, even over a smaller one.
    doc.SetElements({small, filled});
    // The list was set with the filled rectangle last, so it now covers the small line. The same
    // two elements as before give the opposite result, because their order has changed.
    Click(QPoint(40, 40));
    Click(QPoint(150, 150));
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{filled});

    // An unfilled element larger than 550 x 850 is never picked alone.
    doc.SetElements({});
    Add<CLine>(CardRect(0, 0, 560, 860));
    Click(QPoint(40, 40));
    Click(QPoint(300, 300));
    EXPECT_TRUE(doc.Selection().isEmpty());
    Q_UNUSED(line);
}

// Builds up a selection one click at a time. The tracker keeps the order of the clicks, whereas
// the selection puts the latest first; code that relies on the first or last selected element must
// know which list it reads.
TEST_F(ViewTest, CtrlClickAddsAndTheSelectionListIsTheTrackerReversed)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 250, 150));
    auto c = Add<CRectangle>(CardRect(300, 100, 350, 150));
    Click(QPoint(120, 120));
    Click(QPoint(220, 120), Qt::ControlModifier);
    Click(QPoint(320, 120), Qt::ControlModifier);
    EXPECT_EQ(doc.TrackerElements(), (QList<ElementPtr>{a, b, c}));
    EXPECT_EQ(doc.Selection(), (QList<ElementPtr>{c, b, a}));
    // More than one selected: the panel shows its empty page.
    EXPECT_EQ(host.panel.shown.last().element, nullptr);
    // A plain click elsewhere empties it.
    Click(QPoint(400, 500));
    EXPECT_TRUE(doc.Selection().isEmpty());
}

// Three rectangles tell the band's rules apart: one wholly inside, one that crosses the band's
// right edge at 200 (it spans 180 to 260), and one that is inside but on another section.
TEST_F(ViewTest, RubberBandTakesWhatLiesWhollyInside)
{
    MakeView();
    auto inside = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto across = Add<CRectangle>(CardRect(180, 100, 260, 150));
    auto other = Add<CRectangle>(CardRect(110, 110, 140, 140));
    // By its place this one would be caught by both bands. It is left out because its section is
    // not the current one, so its absence from both results is part of the check.
    other->m_section = 2;
    Drag(QPoint(90, 90), QPoint(200, 200));
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{inside});

    // With Ctrl the band adds, and an element already selected stays once.
    Drag(QPoint(90, 90), QPoint(300, 200), Qt::ControlModifier);
    EXPECT_EQ(doc.TrackerElements(), (QList<ElementPtr>{inside, across}));
}

// Drags three selected elements by pressing on one of them, and looks at a frame halfway through.
// The elements themselves are moved at the release; until then outlines show where they would go.
TEST_F(ViewTest, MoveGestureMovesAllSelectedExceptLockedWithOneSnapshot)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 250, 150));
    auto locked = Add<CRectangle>(CardRect(300, 100, 350, 150));
    locked->m_locked = 1;
    Select({a, b, locked});
    Press(QPoint(120, 120));
    MoveTo(QPoint(130, 125));
    ASSERT_NE(view->CurrentGesture(), nullptr);
    // The outlines invert what lies under them: white page turns black.
    const PixelRect outline = view->Mapping()
                                  .CardToScreen(a->GetRect())
                                  .Offset(Px(QPoint(130, 125)).x() - Px(QPoint(120, 120)).x(),
                                          Px(QPoint(130, 125)).y() - Px(QPoint(120, 120)).y());
    const QImage frame = view->RenderFrame();
    // The expected outline is shifted by the difference of two converted points, as the mouse
    // travels in pixels. The top row must be black there and the pixel two rows below still white,
    // which shows a thin line and not a filled area.
    EXPECT_EQ(frame.pixel(outline.right - 3, outline.top), 0xFF000000u);
    EXPECT_EQ(frame.pixel(outline.right - 3, outline.top + 2), 0xFFFFFFFFu);
    MoveTo(QPoint(150, 140));
    Release(QPoint(150, 140));
    // The move is the whole way from press to release, (150 - 120, 140 - 120) = (30, 20), whatever
    // the stops in between: left 100 becomes 130 and top 100 becomes 120.
    EXPECT_EQ(a->GetRect(), CardRect(130, 120, 180, 170));
    EXPECT_EQ(b->GetRect(), CardRect(230, 120, 280, 170));
    EXPECT_EQ(locked->GetRect(), CardRect(300, 100, 350, 150));
    // One snapshot serves the whole gesture, not one for each moved element or mouse step, so a
    // single undo takes back the move of both.
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Selection().size(), 3);
}

// Covers three ways in which a press on a selected element ends without a change: a release on the
// spot, Escape, and a press of the right button during the drag.
TEST_F(ViewTest, MoveWithoutMovementOrCancelledChangesNothing)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    Select({a});
    Click(QPoint(120, 120));
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());

    for (bool byRightButton : {false, true}) {
        Press(QPoint(120, 120));
        MoveTo(QPoint(180, 200));
        if (byRightButton)
            QTest::mousePress(Surface(), Qt::RightButton, {}, Px(QPoint(180, 200)));
        else
            Key(Qt::Key_Escape);
        // The gesture must be gone before the left button comes up. The release that follows then
        // finds nothing to finish and cannot move the element after all.
        EXPECT_EQ(view->CurrentGesture(), nullptr);
        Release(QPoint(180, 200));
        EXPECT_EQ(a->GetRect(), CardRect(100, 100, 150, 150));
        EXPECT_EQ(doc.UndoDepth(), 0);
        EXPECT_FALSE(doc.IsModified());
    }
    // The right press that cancelled shows no menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, Px(QPoint(180, 200)),
                           Surface()->mapToGlobal(Px(QPoint(180, 200))));
    // The menu event is built and sent by hand after the simulated press. The loop ends with the
    // right-button case, so this event belongs to the press that cancelled the drag.
    QApplication::sendEvent(Surface(), &menu);
    EXPECT_TRUE(host.menus.isEmpty());
}

// Two elements are selected, but a handle belongs to one of them: dragging it resizes that one and
// reduces the selection to it.
TEST_F(ViewTest, HandleDragResizesOneElementWithinTheMinimum)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 200, 200));
    auto b = Add<CRectangle>(CardRect(300, 100, 350, 150));
    Select({a, b});
    // The bottom-right handle of a lies 1 to 4 units outside its corner.
    Press(QPoint(202, 202));
    MoveTo(QPoint(240, 230));
    Release(QPoint(252, 232));
    // The release point counts, not the last move before it. From (202, 202) to (252, 232) is (50,
    // 30), which is added to the old corner: 200 + 50 = 250 and 200 + 30 = 230. The press being 2
    // units off the corner does not enter the size.
    EXPECT_EQ(a->GetRect(), CardRect(100, 100, 250, 230));
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{a});
    EXPECT_EQ(doc.UndoDepth(), 1);

    // The left handle cannot pass the right edge: at least 8 wide.
    Press(QPoint(97, 165));
    MoveTo(QPoint(400, 165));
    Release(QPoint(400, 165));
    // The pointer goes 303 units right, far past the right edge at 250. The left edge stops at 250
    // - 8 = 242 instead of crossing over, and the right edge does not move.
    EXPECT_EQ(a->GetRect(), CardRect(242, 100, 250, 230));
}

// Works on the static calculation alone, so it needs no view or mouse. Each case gives the handle,
// the pointer's movement and the rectangle that must come out.
TEST(HandleGesture, ACornerKeepingTheProportionsFollowsTheFartherAxis)
{
    using T = CMultiRectTracker;
    const CardRect start(100, 100, 400, 300); // 300 x 200
    struct Case
    {
        int handle;
        QPoint delta;
        CardRect expected;
    };
    const Case cases[] = {
        {T::HitBottomRight, QPoint(150, 10), CardRect(100, 100, 550, 400)},  // x leads: 1.5 times
        {T::HitBottomRight, QPoint(10, 100), CardRect(100, 100, 550, 400)},  // y leads
        {T::HitTopLeft, QPoint(-30, 0), CardRect(70, 80, 400, 300)},         // the far corner stays
        {T::HitBottomLeft, QPoint(150, -100), CardRect(250, 100, 400, 200)}, // smaller, both ways
        {T::HitTopRight, QPoint(-1000, 0), CardRect(100, 292, 112, 300)},    // never below the minimum
        {T::HitRight, QPoint(50, 0), CardRect(100, 100, 450, 300)},          // an edge is free
    };
    // In the first case the width grows by 450 / 300 = 1.5 and the height by 210 / 200 = 1.05, so
    // 1.5 is used for both and the bottom becomes 100 + 300 = 400. In the fifth, the minimum
    // height of 8 sets the width too: 8 x 300 / 200 = 12.
    for (const Case& c : cases) {
        EXPECT_EQ(HandleGesture::Dragged(start, c.handle, c.delta, true), c.expected) << c.handle;
    }
    // The same movement without kept proportions: each axis takes its own part, 400 + 150 = 550
    // and 300 + 10 = 310.
    EXPECT_EQ(HandleGesture::Dragged(start, T::HitBottomRight, QPoint(150, 10), false),
              CardRect(100, 100, 550, 310));
}

// A photo keeps its shape under a corner drag unless Shift frees it; any
// other element keeps it only while Shift is held. The status bar shows the
// size of what is selected, at once.
TEST_F(ViewTest, CornerDragsKeepAPicturesProportionsAndTheStatusShowsTheSelectedSize)
{
    MakeView(1.0f, QSize(800, 800));
    QImage pixels(200, 150, QImage::Format_ARGB32);
    pixels.fill(Qt::darkGreen);
    auto photo = std::make_shared<CBtImage>(QPoint(100, 100), pixels, 1000, 1000, false);
    photo->MoveTo(CardRect(100, 100, 300, 250));
    photo->m_section = doc.m_currentSection;
    doc.AddElement(photo);
    auto box = Add<CRectangle>(CardRect(500, 100, 600, 150));
    Click(QPoint(200, 170));
    EXPECT_EQ(host.panes[ViewHost::kPaneSize], QStringLiteral("Size:200 x 150"));
    Press(QPoint(302, 252));
    MoveTo(QPoint(402, 262));
    // Read while the button is still down, so the pane follows the drag itself. The movement (100,
    // 10) makes the width 300, which is 1.5 times the old one, and the height follows from 150 to
    // 225.
    EXPECT_EQ(host.panes[ViewHost::kPaneSize], QStringLiteral("Size:300 x 225"));
    Release(QPoint(402, 262));
    EXPECT_EQ(photo->GetRect(), CardRect(100, 100, 400, 325));
    Press(QPoint(402, 327));
    // Shift is given with the release and not with the press, so the key's state at that moment
    // decides the final size. The photo grows by 50 in width and keeps its bottom at 325.
    Release(QPoint(452, 327), Qt::ShiftModifier);
    EXPECT_EQ(photo->GetRect(), CardRect(100, 100, 450, 325));

    Click(QPoint(550, 125));
    EXPECT_EQ(host.panes[ViewHost::kPaneSize], QStringLiteral("Size:100 x 50"));
    Press(QPoint(602, 152));
    Release(QPoint(702, 152));
    EXPECT_EQ(box->GetRect(), CardRect(500, 100, 700, 150));
    Press(QPoint(702, 152));
    Release(QPoint(802, 152), Qt::ShiftModifier);
    // Shift works the other way round for the box. Its width goes from 200 to 300, so its height
    // of 50 becomes 75 and the bottom 175, although the mouse did not move vertically.
    EXPECT_EQ(box->GetRect(), CardRect(500, 100, 800, 175));
    // Nothing selected: the pane's own name, not the last element's size.
    Click(QPoint(700, 700));
    EXPECT_EQ(host.panes[ViewHost::kPaneSize], ViewHost::kIdleSizeText);
}

TEST_F(ViewTest, HandlesAreGrabbedWhereTheyAreDrawnAndAroundThemAtEveryZoom)
{
    using T = CMultiRectTracker;
    for (float zoom : {0.25f, 0.5f, 0.75f, 1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(zoom);
        MakeView(zoom, QSize(1200, 1200));
        doc.SetElements({});
        auto a = Add<CRectangle>(CardRect(100, 100, 300, 260));
        Select({a});
        // A tracker of its own on the same document, asked directly which handle lies under a
        // pixel. This tests the hit areas without sending mouse events.
        T probe(doc);
        const ViewMapping mapping = view->Mapping();
        const PixelRect shown = mapping.CardToScreen(a->GetRect());
        for (int h = T::HitTopLeft; h <= T::HitLeft; ++h) {
            ASSERT_TRUE(T::HasHandle(shown, h, T::kHandleSize)) << h;
            // The drawn square and two pixels around it, corner to corner.
            const CardRect grab = T::HandleRect(shown, h, T::kHandleSize).Inflated(2, 2);
            // Two pixels on either side add 4 to the width. Handles are measured in pixels, not
            // card units, so this size holds at each zoom in the list.
            ASSERT_GE(grab.Width(), T::kHandleSize + 4);
            // The right and bottom edges of a rectangle lie just outside it, so the last pixels
            // that belong to it are at right - 1 and bottom - 1.
            for (QPoint p : {QPoint(grab.left, grab.top), QPoint(grab.right - 1, grab.top),
                             QPoint(grab.left, grab.bottom - 1), QPoint(grab.right - 1, grab.bottom - 1)})
                EXPECT_EQ(probe.HitTest(p, mapping), h) << h << " at " << p.x() << "," << p.y();
        }
        // A press beside the drawn bottom-right square takes the handle: the
        // element stays selected, no rubber band drops it.
        const CardRect drawn = T::HandleRect(shown, T::HitBottomRight, T::kHandleSize);
        const QPoint beside(drawn.right + 1, drawn.bottom + 1);
        // Sent in raw pixels, since a card point could not hit a spot this exact at a low zoom.
        // With no movement between press and release, the rectangle must keep its size as well as
        // its selection.
        QTest::mousePress(Surface(), Qt::LeftButton, {}, beside);
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, beside);
        EXPECT_EQ(doc.Selection(), QList<ElementPtr>{a});
        EXPECT_EQ(a->GetRect(), CardRect(100, 100, 300, 260));
    }
}

// A press on a handle pushes its snapshot whether or not a resize follows, unlike a click on the
// element's body, which pushes none. Undo depth is therefore no sign that the document was
// modified.
TEST_F(ViewTest, HandleClickWithoutMovingPushesOneSnapshotAndLockedKeepsItsSize)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 200, 200));
    Select({a});
    Click(QPoint(202, 202));
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_EQ(a->GetRect(), CardRect(100, 100, 200, 200));
    EXPECT_FALSE(doc.IsModified());

    a->m_locked = 1;
    Press(QPoint(202, 202));
    MoveTo(QPoint(260, 260));
    Release(QPoint(260, 260));
    EXPECT_EQ(a->GetRect(), CardRect(100, 100, 200, 200));
    // The locked element ignores the drag, yet the press on its handle added a second snapshot.
    EXPECT_EQ(doc.UndoDepth(), 2);
}

// Positions in the pane are counted from card point (50, 50), so points left of it or above it are
// negative: (30, 45) reads -20, -5.
TEST_F(ViewTest, StatusPanesFollowTheMouse)
{
    MakeView();
    MoveTo(QPoint(50, 50));
    EXPECT_EQ(host.panes[ViewHost::kPanePosition], QStringLiteral("x,y:0, 0"));
    MoveTo(QPoint(30, 45));
    EXPECT_EQ(host.panes[ViewHost::kPanePosition], QStringLiteral("x,y:-20, -5"));
    // Read with a fallback, because the pane may not have been written at all while nothing is
    // selected. Either way it must amount to the idle text.
    EXPECT_EQ(host.panes.value(ViewHost::kPaneSize, ViewHost::kIdleSizeText), ViewHost::kIdleSizeText);
    auto a = Add<CRectangle>(CardRect(100, 100, 220, 150));
    Select({a});
    MoveTo(QPoint(300, 300));
    EXPECT_EQ(host.panes[ViewHost::kPaneSize], QStringLiteral("Size:120 x 50"));
}

// The cursor is set as the mouse moves, so each check follows a move. With the pointer tool it
// depends on what lies below; a drawing tool shows the cross instead.
TEST_F(ViewTest, CursorsByToolAndOverHandles)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 200, 200));
    Select({a});
    MoveTo(QPoint(300, 300));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::ArrowCursor);
    MoveTo(QPoint(150, 150));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::SizeAllCursor);
    MoveTo(QPoint(202, 202));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::SizeFDiagCursor);
    MoveTo(QPoint(150, 97));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::SizeVerCursor);
    Run(Cmd::ToolStar);
    MoveTo(QPoint(300, 300));
    EXPECT_EQ(Surface()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ViewTest, ContextMenuByWhatTheRightButtonHit)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 200, 200));
    // Sends what a real right click consists of, as the simulated press does not bring a menu
    // event with it. The host records each menu with its global position, and the kind of the
    // latest is returned.
    auto rightClick = [&](QPoint card) {
        QTest::mousePress(Surface(), Qt::RightButton, {}, Px(card));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, Px(card), Surface()->mapToGlobal(Px(card)));
        QApplication::sendEvent(Surface(), &menu);
        QTest::mouseRelease(Surface(), Qt::RightButton, {}, Px(card));
        return host.menus.last().first;
    };
    // The point lies on the rectangle, but the choice of menu goes by selected elements. The same
    // point gives the element menu once the rectangle is selected.
    EXPECT_EQ(rightClick(QPoint(150, 150)), ViewHost::kPageMenu); // nothing selected
    Select({a});
    EXPECT_EQ(rightClick(QPoint(150, 150)), ViewHost::kElementMenu);
    EXPECT_EQ(rightClick(QPoint(400, 400)), ViewHost::kPageMenu);
    EXPECT_EQ(host.menus.last().second, Surface()->mapToGlobal(Px(QPoint(400, 400))));
    // The right button does not change the selection.
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{a});
}

TEST_F(ViewTest, DoubleClickOnAShapeOpensItsPagesAndKeepsItSelected)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 200, 200));
    DoubleClick(QPoint(150, 150));
    EXPECT_EQ(host.panel.shown.last().element, a);
    EXPECT_TRUE(host.panel.shown.last().forceOpen);
    // The snapshot is taken when the pages open, before anything is changed there.
    EXPECT_EQ(doc.UndoDepth(), 1);
    // The panel can write into it: it is still the selection.
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{a});
    view->SendViewMessage(ViewMessage::ApplyProperties{});
    ASSERT_EQ(host.panel.applied.size(), 1);
    EXPECT_EQ(host.panel.applied.first().element, a.get());
}

TEST_F(ViewTest, DoubleClickOnEmptyPageOpensOptions)
{
    MakeView();
    QString caption;
    // The dialog is modal and holds up the double click until it closes, so the look at it has to
    // be queued beforehand. It runs in the dialog's own event loop, notes the title and cancels;
    // without the cancel the test would hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            caption = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        }
    });
    DoubleClick(QPoint(300, 300));
    EXPECT_EQ(caption, QStringLiteral("Options"));
    EXPECT_FALSE(doc.IsModified()); // cancelled
}

TEST_F(ViewTest, InPlaceEditorWritesTheTextBackAsOneUndoStep)
{
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 300, 160));
    text->m_text = QStringLiteral("Hello");
    text->m_textAlignH = 1;
    text->m_font.height = 18;
    DoubleClick(QPoint(150, 130));
    CEditText* editor = view->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("1001"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Hello"));
    // The whole text is selected on opening, so the keys typed below replace it instead of adding
    // to it.
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Hello"));
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    // The element's 18 points at the page's scale, on the text's own box.
    EXPECT_EQ(editor->font().pointSizeF(), 18 * 1.5);
    const PixelRect r = view->Mapping().CardToScreen(text->GetRect());
    EXPECT_EQ(editor->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));

    QTest::keyClicks(editor, QStringLiteral("Bye"));
    // Taken with the editor already open, so that a snapshot pushed by the double click is not
    // counted. The one further step is the write-back.
    const int depth = doc.UndoDepth();
    // Escape ends the editing and keeps what was typed; it does not discard it.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(text->m_text, QStringLiteral("Bye"));
    EXPECT_EQ(view->InPlaceEditor(), nullptr);
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{text});
    EXPECT_EQ(doc.UndoDepth(), depth + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.panel.reloaded.last(), text);
    // One undo brings the old text back.
    Run(Cmd::EditUndo);
    ASSERT_EQ(doc.Elements().size(), 1);
    // Read through the document and not through the pointer held here, because undo puts back the
    // elements of the snapshot.
    EXPECT_EQ(doc.Elements().first()->m_text, QStringLiteral("Hello"));
}

// The text does not jump when editing starts or ends: the editor breaks
// its lines where the page does, at every zoom.
TEST_F(ViewTest, TheEditorBreaksTheLinesWhereThePageDoes)
{
    for (float zoom : {0.75f, 1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        doc.SetElements({});
        MakeView(zoom, QSize(1000, 1000));
        auto text = Add<CText>(CardRect(60, 60, 330, 400));
        text->m_text = QStringLiteral("Wishing you a wonderful birthday filled with laughter, cake and all "
                                      "the people you love most");
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 20;
        // The reference lines are laid out in card units, without zoom: the box is 330 - 60 = 270
        // wide and 400 - 60 = 340 high. The editor works in pixels and must still reach the same
        // breaks.
        const QStringList page =
            TextBlock(text->m_text, text->m_font, QSizeF(270, 340), TextBlock::Alignment{}).VisibleLines();
        // A text that fitted on one line would agree trivially; three lines give at least two
        // breaks to compare.
        ASSERT_GE(page.size(), 3);
        DoubleClick(QPoint(150, 130));
        CEditText* editor = view->InPlaceEditor();
        ASSERT_NE(editor, nullptr);
        QStringList edited;
        // Collects the lines as laid out on screen, not the paragraphs: a block is one paragraph,
        // and its layout holds the wrapped lines with their start and length within that block.
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                edited << block.text().mid(line.textStart(), line.textLength());
            }
        }
        ASSERT_EQ(edited.size(), page.size());
        // Compared without outer spaces, since the space at a line break may be counted to the
        // line by one side and left out by the other.
        for (qsizetype i = 0; i < page.size(); ++i)
            EXPECT_EQ(edited[i].trimmed(), page[i].trimmed()) << i;
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        view.reset();
    }
}

TEST_F(ViewTest, TheEditorStartsACentredTextWhereThePageShowsIt)
{
    MakeView(1.0f, QSize(1000, 1000));
    auto text = Add<CText>(CardRect(60, 60, 360, 360));
    text->m_text = QStringLiteral("Thank you");
    text->m_font.faceName = QStringLiteral("Arial");
    text->m_font.height = 24;
    text->m_textAlignV = 1;
    const TextBlock block(text->m_text, text->m_font, QSizeF(300, 300), {0, 1, false});
    // Makes sure that the text really starts well below the top. With an offset near 0, an editor
    // that ignored the centring would pass as well.
    ASSERT_GT(block.FirstLineOffset(), 100);
    DoubleClick(QPoint(150, 200));
    CEditText* editor = view->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    const QRect caret = editor->cursorRect(QTextCursor(editor->document()));
    // The offset is in card units and the caret in pixels, so it is scaled first. Three pixels are
    // allowed for rounding and font metrics.
    EXPECT_NEAR(caret.top(), block.FirstLineOffset() * view->Mapping().Scale(), 3);
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(ViewTest, EditedTextOfADeletedElementIsDropped)
{
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 300, 160));
    text->m_text = QStringLiteral("Hello");
    DoubleClick(QPoint(150, 130));
    ASSERT_NE(view->InPlaceEditor(), nullptr);
    // Removes the element while its editor is still open. The shared pointer held by the test
    // keeps the text alive, so it can still be examined afterwards.
    doc.SetElements({});
    const int depth = doc.UndoDepth();
    // Losing the focus ends the editing just as Escape does. The write-back then finds that the
    // element is no longer in the document, so neither the text nor the undo depth may change.
    view->InPlaceEditor()->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(text->m_text, QStringLiteral("Hello"));
    EXPECT_EQ(doc.UndoDepth(), depth);
}
