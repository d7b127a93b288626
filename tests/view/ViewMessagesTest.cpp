// The private messages of the panel and the picture tools, and the card's
// own commands.
#include "SampleCards.h"
#include "ViewTestSupport.h"

#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"

// Sends the panel's message with nothing selected, then once for each kind of element, and reads
// from the test panel which element was asked for and in what way.
TEST_F(ViewTest, ApplyPropertiesWritesTheFirstSelectedByKind)
{
    MakeView();
    // With no selection the message returns 0, leaves the panel alone and adds no undo step.
    EXPECT_EQ(view->SendViewMessage(ViewMessage::ApplyProperties{}), 0);
    EXPECT_TRUE(host.panel.applied.isEmpty());
    EXPECT_EQ(doc.UndoDepth(), 0);

    auto text = Add<CText>(CardRect(100, 100, 150, 150));
    auto line = Add<CLine>(CardRect(100, 100, 150, 150));
    auto rect = Add<CRectangle>(CardRect(100, 100, 150, 150));
    // A picture goes the same way as a shape and differs only in that the slider flag reaches it.
    auto picture =
        std::make_shared<CBtImage>(QPoint(110, 110), QImage(4, 4, QImage::Format_ARGB32), 400, 400, false);
    doc.AddElement(picture);
    struct Case
    {
        ElementPtr element;
        const char* how;
        bool sliderReleased; // passed on to pictures only
    };
    const Case cases[] = {
        {text, "text", false}, {line, "line", false}, {rect, "shape", false}, {picture, "shape", true}};
    int depth = 0;
    for (const Case& c : cases) {
        // The rectangle is selected along with every case, so a wrong choice of element would show
        // up as the rectangle being applied.
        Select({rect, c.element}); // the element added last is the first selected
        // The flag is true for all four cases, yet the table expects it to arrive for the picture
        // alone.
        view->SendViewMessage(ViewMessage::ApplyProperties{true});
        ASSERT_FALSE(host.panel.applied.isEmpty());
        EXPECT_EQ(host.panel.applied.last().element, c.element.get());
        EXPECT_EQ(host.panel.applied.last().how, QString::fromLatin1(c.how));
        EXPECT_EQ(host.panel.applied.last().sliderReleased, c.sliderReleased);
        // Each message adds exactly one undo step, so the depth runs 1, 2, 3, 4.
        EXPECT_EQ(doc.UndoDepth(), ++depth);
    }
    EXPECT_TRUE(doc.IsModified());
}

// Covers a message that works on the whole card without a selection: colour, opacity and offsets
// are written to both rectangles, while each keeps its own on or off switch.
TEST_F(ViewTest, ShadowForAllKeepsEachShadowSwitchAndBecomesTheDefault)
{
    MakeView();
    auto on = Add<CRectangle>(CardRect(100, 100, 150, 150));
    on->m_shadowOn = 1;
    auto other = Add<CRectangle>(CardRect(100, 100, 150, 150));
    // Put into another section to show that the message is not limited to the current one.
    other->m_section = 3;
    // The leading 1 is the switch. It must not reach the second rectangle, whose m_shadowOn stays
    // 0 below.
    const ShadowSettings shadow{1, 0x00445566, 120, -3, 9};
    view->SendViewMessage(ViewMessage::ApplyShadowAll{shadow});
    for (const ElementPtr& e : {ElementPtr(on), ElementPtr(other)}) {
        EXPECT_EQ(e->m_shadowColor, 0x00445566u);
        EXPECT_EQ(e->m_shadowOpacity, 120);
        EXPECT_EQ(e->m_shadowOffsetX, -3);
        EXPECT_EQ(e->m_shadowOffsetY, 9);
    }
    EXPECT_EQ(on->m_shadowOn, 1);
    EXPECT_EQ(other->m_shadowOn, 0);
    EXPECT_TRUE(view->HasShadowDefaults());
    EXPECT_EQ(view->ShadowDefaults().shadowOffsetY, 9);
    // The change is not an undo step, though it does mark the card as modified.
    EXPECT_EQ(doc.UndoDepth(), 0);
    // The new shadows are part of the card: closing must ask to save.
    EXPECT_TRUE(doc.IsModified());
}

// Real effect values are sent, so only the empty selection can be the reason that nothing changes.
// Ending a preview that never began must leave the card alone as well.
TEST_F(ViewTest, PictureMessagesNeedASelection)
{
    MakeView();
    EffectParams params;
    params.code = Effect::Contrast;
    params.value1 = 40;
    view->SendViewMessage(ViewMessage::ApplyPictureEffect{params});
    view->SendViewMessage(ViewMessage::PicturePreview{ViewMessage::PicturePreview::kEnd});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST_F(ViewTest, DrawingToolCommandsAreCheckedWhileTheirToolIsSet)
{
    MakeView();
    // Pairs each command with the tool value it must store in the document. The same list serves
    // below to count the ticks.
    const QList<QPair<int, quint16>> tools = {
        {Cmd::ToolPointer, Kind::Pointer},
        {Cmd::ToolLine, Kind::Line},
        {Cmd::ToolRectangle, Kind::Rectangle},
        {Cmd::ToolEllipse, Kind::Circle},
        {Cmd::ToolDiamond, Kind::Rhombus},
        {Cmd::ToolRoundRect, Kind::RectRound},
        {Cmd::ToolTriangle, Kind::Triangle},
        {Cmd::ToolFreehand, Kind::FreehandLine},
        {Cmd::ToolText, Kind::Text},
        {Cmd::ToolClosedCurve, Kind::ClosedCurve},
        {Cmd::ToolCalloutLeft, Kind::CalloutBL},
        {Cmd::ToolCalloutRight, Kind::CalloutBR},
        {Cmd::ToolHeart, Kind::Heart},
        {Cmd::ToolSmile, Kind::Smile},
        {Cmd::ToolStar, Kind::Star},
        {Cmd::ToolExplosion, Kind::Explosion},
        {Cmd::ToolMoon, Kind::Moon},
        {Cmd::ToolArrow, Kind::Arrow},
        {Cmd::ToolSun, Kind::Sun},
    };
    for (const auto& [command, tool] : tools) {
        EXPECT_TRUE(Run(command));
        EXPECT_EQ(doc.m_drawingTool, tool);
        // Counting over the whole list proves that the tools exclude each other: a tick left on
        // the previous tool would make it 2.
        int checked = 0;
        for (const auto& other : tools)
            checked += StateOf(other.first).checked ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(StateOf(command).checked);
    }
    // The picture import is checked at its tool; the view and its card alone
    // do not run it (the picture commands beside the view do).
    doc.m_drawingTool = Kind::Picture;
    // The tool is set directly because the command cannot be run here. The tick follows the
    // document's tool even while the command itself is disabled.
    EXPECT_TRUE(StateOf(Cmd::InsertPicture).checked);
    EXPECT_FALSE(StateOf(Cmd::InsertPicture).enabled);
    EXPECT_FALSE(Run(Cmd::InsertPicture));
    EXPECT_FALSE(StateOf(Cmd::ScreenCapture).enabled);
}

TEST_F(ViewTest, EnablingFollowsTheSelection)
{
    MakeView();
    // One row per command, so a new command needs only its three expected answers.
    struct Rule
    {
        int command;
        bool none, one, two; // enabled with 0, 1, 2 selected (elements on the card)
    };
    // Three patterns stand out: aligning and sizing need two elements, stacking and properties
    // exactly one, and cut, copy, lock, rotate and centre at least one. Paste and EditClear are
    // enabled even with nothing selected.
    const Rule rules[] = {
        {Cmd::EditCut, false, true, true},         {Cmd::EditCopy, false, true, true},
        {Cmd::ClearSelection, false, true, true},  {Cmd::DuplicateSelection, false, true, true},
        {Cmd::SelectAll, true, true, true},        {Cmd::LockAll, true, true, true},
        {Cmd::AlignLeft, false, false, true},      {Cmd::SameSize, false, false, true},
        {Cmd::MoveToFront, false, true, false},    {Cmd::OneStepBack, false, true, false},
        {Cmd::Properties, false, true, false},     {Cmd::Lock, false, true, true},
        {Cmd::RotateClockwise, false, true, true}, {Cmd::CenterBoth, false, true, true},
        {Cmd::EditPaste, true, true, true},        {Cmd::EditClear, true, true, true},
    };
    // Both rectangles are on the card from the start, so SelectAll and LockAll are enabled even in
    // the column without a selection.
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    auto b = Add<CRectangle>(CardRect(200, 100, 250, 150));
    for (const Rule& r : rules) {
        Select({});
        // The command id is printed on failure, since all rows share these lines.
        EXPECT_EQ(StateOf(r.command).enabled, r.none) << r.command;
        Select({a});
        EXPECT_EQ(StateOf(r.command).enabled, r.one) << r.command;
        Select({a, b});
        EXPECT_EQ(StateOf(r.command).enabled, r.two) << r.command;
    }
    // On an empty card even the commands that need no selection are disabled. The selection is
    // emptied too, as it still held the removed rectangles.
    doc.SetElements({});
    Select({});
    EXPECT_FALSE(StateOf(Cmd::SelectAll).enabled);
    EXPECT_FALSE(StateOf(Cmd::UnlockAll).enabled);
}

TEST_F(ViewTest, BackgroundCommands)
{
    MakeView();
    // The wording depends on whether the card has a background: "Select" without one, "Change"
    // with one.
    EXPECT_EQ(StateOf(Cmd::SelectBackground).text, QStringLiteral("Select Background..."));
    EXPECT_FALSE(StateOf(Cmd::SelectBackground).enabled); // run by the picture commands, not here
    EXPECT_FALSE(StateOf(Cmd::RemoveBackground).enabled);

    auto background = std::make_shared<CBkgImage>(QImage(2, 2, QImage::Format_ARGB32), 10, 10);
    // Section 3 is not the current one, yet the wording changes and removal becomes enabled, so
    // both look at the whole card.
    background->m_section = 3;
    doc.AddElement(background);
    EXPECT_EQ(StateOf(Cmd::SelectBackground).text, QStringLiteral("Change Background..."));
    EXPECT_TRUE(StateOf(Cmd::RemoveBackground).enabled);
    EXPECT_EQ(StateOf(Cmd::RemoveBackground).text, QStringLiteral("Remove Background"));

    // Only the current section's background goes; the card is modified anyway.
    Run(Cmd::RemoveBackground);
    // The background in section 3 survives, because removal itself looks only at the current
    // section.
    EXPECT_EQ(doc.Elements().size(), 1);
    EXPECT_TRUE(doc.IsModified());
    // Once its section is current, the same command takes the background away.
    view->SetCurrentSection(3);
    Run(Cmd::RemoveBackground);
    EXPECT_TRUE(doc.Elements().isEmpty());
}

// The selection belongs to the section being shown, so both the selected elements and the ones
// being tracked must go when it changes.
TEST_F(ViewTest, ChangingTheSectionClearsTheSelection)
{
    MakeView();
    auto a = Add<CRectangle>(CardRect(100, 100, 150, 150));
    // Selected first, so that the empty lists below are the work of the section change.
    Select({a});
    view->SetCurrentSection(2);
    // The view writes the section into the document, so both agree on which one is current.
    EXPECT_EQ(doc.m_currentSection, 2);
    EXPECT_TRUE(doc.Selection().isEmpty());
    EXPECT_TRUE(doc.TrackerElements().isEmpty());
    // Clicks now pick on section 2 only.
    Click(QPoint(120, 120));
    EXPECT_TRUE(doc.Selection().isEmpty());
}
