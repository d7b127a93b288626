/*
 * Drives the card document directly, with no window: tests build cards in memory, send commands or
 * call undo and redo, and then look at the elements, the selection and the modified flag. An
 * editing step is a snapshot followed by the change, in that order, and the undo tests rest on it.
 * Undo and redo exchange the elements for copies, so results are read from the document again and
 * not through pointers kept from before. The last tests pass whole cards through the card format,
 * in memory and in a fresh folder, to check what reading replaces and what it leaves.
 */
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "platform/RecordingPrompt.h"

#include <QBuffer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A 40 x 40 box whose left edge is 60 + n, so that a test can tell by the position which element
// it has.
ElementPtr rect(int n, int section = 1)
{
    auto e = std::make_shared<CRectangle>(QPoint(60 + n, 60), QPoint(100 + n, 100));
    e->m_section = section;
    return e;
}

// One editing step as every command takes it: snapshot, then change.
void drawOne(CQuindleDoc& doc, int n)
{
    // The snapshot must come first: taken after the change, it would hold the new element and undo
    // would seem to do nothing.
    doc.PushUndoSnapshot();
    doc.AddElement(rect(n));
}

// The size of a new card's section, 425 x 550, placed on the section asked for.
std::shared_ptr<CBkgImage> background(int section)
{
    auto b = std::make_shared<CBkgImage>(SampleCards::SmallPicture(), 425, 550);
    b->m_section = section;
    return b;
}

// Also checks that the document answers for the command at all, so it suits only commands the
// document knows. Each call starts from a fresh state, so no flag is carried over from the command
// asked before.
CommandTarget::State stateOf(CQuindleDoc& doc, int id)
{
    CommandTarget::State state;
    EXPECT_TRUE(doc.OnUpdateCommand(id, state)) << id;
    return state;
}

} // namespace

TEST(CQuindleDoc, ANewCard)
{
    CQuindleDoc doc;
    EXPECT_EQ(doc.SectionWidth(), 425);
    EXPECT_EQ(doc.SectionHeight(), 550);
    // The extent is the section with a margin of 50 on both sides: 425 + 100 = 525 and 550 + 100 =
    // 650. The page itself starts at 50, 50.
    EXPECT_EQ(doc.PageExtentWidth(), 525);
    EXPECT_EQ(doc.PageExtentHeight(), 650);
    EXPECT_EQ(doc.PageRect(), CardRect(50, 50, 475, 600));
    EXPECT_EQ(doc.FoldType(), 0);
    EXPECT_EQ(doc.m_currentSection, 1);
    EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);
    for (QRgb c : doc.m_background)
        EXPECT_EQ(c, 0xFFFFFFFFu);
    EXPECT_TRUE(doc.Elements().isEmpty());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.IsModified());

    doc.SetSectionSize(550, 850);
    // The margins stay the same whatever the section: 550 + 100 and 850 + 100.
    EXPECT_EQ(doc.PageExtentWidth(), 650);
    EXPECT_EQ(doc.PageExtentHeight(), 950);
}

TEST(CQuindleDoc, UndoReachesFiveStepsBack)
{
    CQuindleDoc doc;
    // Six steps take snapshots of 0 to 5 elements. Five are kept, so the one of the empty card is
    // dropped and the undos below can only get back to one element.
    for (int n = 0; n < 6; ++n)
        drawOne(doc, n);
    ASSERT_EQ(doc.Elements().size(), 6);
    EXPECT_EQ(doc.UndoDepth(), 5);
    for (int expected = 5; expected >= 1; --expected) {
        ASSERT_TRUE(doc.CanUndo());
        doc.Undo();
        EXPECT_EQ(doc.Elements().size(), expected);
    }
    // The step before the first of the five fell off.
    EXPECT_FALSE(doc.CanUndo());
    // Undo with nothing left is harmless: the card keeps its element and no sixth redo step
    // appears.
    doc.Undo();
    EXPECT_EQ(doc.Elements().size(), 1);
    EXPECT_EQ(doc.RedoDepth(), 5);
}

TEST(CQuindleDoc, RedoFollowsEachUndoUntilTheNextChange)
{
    CQuindleDoc doc;
    // The first element drawn on a blank card can be undone too.
    drawOne(doc, 0);
    EXPECT_TRUE(doc.CanUndo());
    drawOne(doc, 1);
    drawOne(doc, 2);

    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.Elements().size(), 1);
    // Each undo moves one state over to the redo side, so two undos can be taken back.
    EXPECT_EQ(doc.RedoDepth(), 2);
    doc.Redo();
    EXPECT_EQ(doc.Elements().size(), 2);
    // The second element was drawn with n = 1, so its left edge at 61 shows that the right one
    // came back.
    EXPECT_EQ(doc.Elements()[1]->GetRect().left, 61);
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(doc.Elements().isEmpty());
    EXPECT_FALSE(doc.CanUndo());
    // All three steps in a row: redo survives any mix of undo and redo as long as nothing new is
    // drawn.
    doc.Redo();
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(doc.Elements().size(), 3);
    EXPECT_FALSE(doc.CanRedo());

    doc.Undo();
    EXPECT_TRUE(doc.CanRedo());
    // A new snapshot drops what could be redone, since those states no longer follow from the card
    // as it is now.
    drawOne(doc, 9);
    EXPECT_FALSE(doc.CanRedo());
    // Asking for a redo snapshot when there is none gives an empty list.
    EXPECT_EQ(doc.RedoSnapshot(0).size(), 0);
    EXPECT_FALSE(stateOf(doc, Cmd::EditRedo).enabled);
}

TEST(CQuindleDoc, UndoAndRedoClearTheSelection)
{
    CQuindleDoc doc;
    drawOne(doc, 0);
    drawOne(doc, 1);
    // The order matters: the undo of the first round leaves something for the second round to
    // redo. The first element is in the card both times, so it can be selected again.
    for (bool undo : {true, false}) {
        doc.SetSelection({doc.Elements()[0]});
        undo ? doc.Undo() : doc.Redo();
        EXPECT_TRUE(doc.Selection().isEmpty()) << undo;
        // The tracker has its own list, which would otherwise go on showing elements no longer in
        // the card.
        EXPECT_TRUE(doc.TrackerElements().isEmpty()) << undo;
    }
}

TEST(CQuindleDoc, UndoRestoresATextAsItWas)
{
    CQuindleDoc doc;
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(260, 160));
    text->m_text = QStringLiteral("Happy birthday");
    text->m_textColor = 0xFF0000FFu;
    // Added without a snapshot, so the only step in this test is the edit that follows.
    doc.AddElement(text);

    doc.PushUndoSnapshot();
    // The text is changed through the pointer the card holds, so the snapshot has to be a real
    // copy or it would change too.
    text->m_text = QStringLiteral("Get well soon");
    text->m_textColor = 0xFFFF0000u;
    text->MoveTo(CardRect(100, 200, 300, 300));
    text->m_font.weight = 700;

    doc.Undo();
    ASSERT_EQ(doc.Elements().size(), 1);
    const ElementPtr& restored = doc.Elements()[0];
    // The restored text is another object; the pointer from before no longer belongs to the card.
    EXPECT_NE(restored, text);
    EXPECT_EQ(restored->m_text, QStringLiteral("Happy birthday"));
    EXPECT_EQ(restored->m_textColor, 0xFF0000FFu);
    EXPECT_EQ(restored->GetRect(), CardRect(60, 60, 260, 160));
    // The font was not set at the start, so 400 is the weight a new text has.
    EXPECT_EQ(restored->m_font.weight, 400);
    EXPECT_STREQ(restored->ClassName(), "CText");

    doc.Redo();
    EXPECT_EQ(doc.Elements()[0]->m_text, QStringLiteral("Get well soon"));
}

TEST(CQuindleDoc, ClonesCopyEverythingButTheLock)
{
    // Run over each kind, because a class whose Clone left out a field of its own would not be
    // noticed with another kind.
    for (const ElementPtr& e : SampleCards::EveryKind()) {
        SCOPED_TRACE(e->ClassName());
        const ElementPtr copy = e->Clone();
        EXPECT_NE(copy, e);
        // The class name shows that the copy is of the full class and not just of a base.
        EXPECT_STREQ(copy->ClassName(), e->ClassName());
        // Expected for every element, whatever the original has: a copy can be moved and edited at
        // once.
        EXPECT_EQ(copy->m_locked, 0);
        EXPECT_EQ(copy->m_kind, e->m_kind);
        EXPECT_EQ(copy->m_section, e->m_section);
        EXPECT_EQ(copy->GetRect(), e->GetRect());
        EXPECT_EQ(copy->m_text, e->m_text);
        EXPECT_EQ(copy->m_opacity, e->m_opacity);
        EXPECT_EQ(copy->m_shadowOffsetY, e->m_shadowOffsetY);
        EXPECT_EQ(copy->m_reserved, e->m_reserved);
        EXPECT_EQ(copy->m_rotation, e->m_rotation);
        // A change to the copy leaves the original.
        copy->m_rect = CardRect(0, 0, 1, 1);
        EXPECT_NE(e->GetRect(), copy->GetRect());
    }
}

TEST(CQuindleDoc, PictureSnapshotsCopyThePixelsOthersShareThem)
{
    CQuindleDoc doc;
    auto picture = std::make_shared<CBtImage>(QPoint(60, 60), SampleCards::SmallPicture(), 425, 550, false);
    picture->m_previewActive = 1;
    picture->m_previewCopy = SampleCards::SmallPicture();
    auto back = background(1);
    // The order fixes the indices used below: 0 is the background, 1 the picture.
    doc.SetElements({back, picture});

    // The cheap snapshot, for changes that leave the pixels alone. It shares them and drops the
    // preview state.
    doc.PushUndoSnapshot(false);
    const auto* shared = dynamic_cast<const CBtImage*>(doc.UndoSnapshot(0)[1].get());
    ASSERT_TRUE(shared);
    // Compares addresses, not contents: QImage shares its data between copies, so the same address
    // means that no pixels were copied.
    EXPECT_EQ(shared->m_picture.constBits(), std::as_const(picture->m_picture).constBits());
    EXPECT_EQ(shared->m_previewActive, 0);

    // The full snapshot, for a change to the pixels: a copy at another address with equal
    // contents, with the preview kept as well.
    doc.PushUndoSnapshot(true);
    const auto* copied = dynamic_cast<const CBtImage*>(doc.UndoSnapshot(0)[1].get());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->m_picture.constBits(), std::as_const(picture->m_picture).constBits());
    EXPECT_EQ(copied->m_picture, picture->m_picture);
    EXPECT_EQ(copied->m_previewActive, 1);
    EXPECT_EQ(copied->m_previewCopy, picture->m_previewCopy);
    // The background picture is shared in either mode.
    const auto* bg = dynamic_cast<const CBkgImage*>(doc.UndoSnapshot(0)[0].get());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->m_picture.constBits(), std::as_const(back->m_picture).constBits());

    // A picture tool changes the pixels; undo brings the old ones back.
    picture->m_picture.setPixel(0, 0, 0xFF00FF00u);
    // Takes the newest snapshot, the full one. The green pixel is gone and the first colour is
    // back.
    doc.Undo();
    const auto* restored = dynamic_cast<const CBtImage*>(doc.Elements()[1].get());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->m_picture.pixel(0, 0), 0xFF102030u);
}

TEST(CQuindleDoc, RemoveBackgroundTakesOnlyTheCurrentSections)
{
    CQuindleDoc doc;
    const auto first = background(1);
    const auto third = background(3);
    // A shape on the same section as the background, to show that only the background is taken.
    const ElementPtr shape = rect(0, 3);
    doc.SetElements({first, third, shape});
    // The background to be removed is also selected, so the selection has to let go of it.
    doc.SetSelection({third});
    doc.m_currentSection = 3;
    QSignalSpy updates(&doc, &CQuindleDoc::viewsUpdateRequested);

    EXPECT_TRUE(doc.OnCommand(Cmd::RemoveBackground));
    EXPECT_EQ(doc.Elements(), (QList<ElementPtr>{first, shape}));
    EXPECT_TRUE(doc.Selection().isEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(updates.count(), 1);

    // Nothing to remove on section 2: the card still counts as changed.
    doc.SetModifiedFlag(false);
    doc.m_currentSection = 2;
    doc.RemoveBackground();
    EXPECT_EQ(doc.Elements().size(), 2);
    EXPECT_TRUE(doc.IsModified());
    // One more than before: the views are asked to update even when nothing was removed.
    EXPECT_EQ(updates.count(), 2);
}

TEST(CQuindleDoc, BackgroundCommandTexts)
{
    CQuindleDoc doc;
    doc.SetElements({rect(0)});
    EXPECT_EQ(stateOf(doc, Cmd::SelectBackground).text, QStringLiteral("Select Background..."));
    // The card has an element but no background, so it is the background that decides and not
    // whether the card is empty.
    EXPECT_FALSE(stateOf(doc, Cmd::RemoveBackground).enabled);
    EXPECT_FALSE(doc.HasBackgroundPicture());

    // A background on section 3 counts while section 1 is shown.
    doc.AddElement(background(3));
    doc.m_currentSection = 1;
    EXPECT_TRUE(doc.HasBackgroundPicture());
    EXPECT_EQ(stateOf(doc, Cmd::SelectBackground).text, QStringLiteral("Change Background..."));
    const CommandTarget::State remove = stateOf(doc, Cmd::RemoveBackground);
    EXPECT_TRUE(remove.enabled);
    EXPECT_EQ(remove.text, QStringLiteral("Remove Background"));
}

TEST(CQuindleDoc, EditCommandsFollowTheSelection)
{
    const QList<int> anySelected = {Cmd::EditCut,
                                    Cmd::EditCopy,
                                    Cmd::ClearSelection,
                                    Cmd::DuplicateSelection,
                                    Cmd::Lock,
                                    Cmd::Unlock,
                                    Cmd::RotateClockwise,
                                    Cmd::RotateAntiClockwise,
                                    Cmd::CenterHorizontally,
                                    Cmd::CenterVertically,
                                    Cmd::CenterBoth};
    const QList<int> oneSelected = {Cmd::MoveToFront, Cmd::MoveToBack, Cmd::OneStepFront, Cmd::OneStepBack,
                                    Cmd::Properties};
    const QList<int> twoSelected = {Cmd::AlignLeft, Cmd::AlignRight,  Cmd::AlignCenter,
                                    Cmd::AlignTop,  Cmd::AlignBottom, Cmd::AlignMiddle,
                                    Cmd::SameWidth, Cmd::SameHeight,  Cmd::SameSize};
    const QList<int> anyElement = {Cmd::SelectAll, Cmd::LockAll, Cmd::UnlockAll};

    // An empty card gives one case, three elements give four, with none to three selected.
    // Together they cover each limit: none, exactly one, and two or more.
    for (int elements : {0, 3}) {
        for (int selected = 0; selected <= std::min(elements, 3); ++selected) {
            SCOPED_TRACE(
                QStringLiteral("%1 elements, %2 selected").arg(elements).arg(selected).toStdString());
            CQuindleDoc doc;
            for (int n = 0; n < elements; ++n)
                doc.AddElement(rect(n));
            doc.SetSelection(doc.Elements().mid(0, selected));
            for (int id : anySelected)
                EXPECT_EQ(stateOf(doc, id).enabled, selected >= 1) << id;
            // Disabled again from two on, as these commands work on a single element.
            for (int id : oneSelected)
                EXPECT_EQ(stateOf(doc, id).enabled, selected == 1) << id;
            for (int id : twoSelected)
                EXPECT_EQ(stateOf(doc, id).enabled, selected >= 2) << id;
            for (int id : anyElement)
                EXPECT_EQ(stateOf(doc, id).enabled, elements > 0) << id;
            EXPECT_TRUE(stateOf(doc, Cmd::Grid).enabled);
            // The elements were added without snapshots, so a card with contents still has nothing
            // to undo.
            EXPECT_FALSE(stateOf(doc, Cmd::EditUndo).enabled);
        }
    }
    CQuindleDoc doc;
    drawOne(doc, 0);
    EXPECT_TRUE(stateOf(doc, Cmd::EditUndo).enabled);
    doc.Undo();
    EXPECT_FALSE(stateOf(doc, Cmd::EditUndo).enabled);
    EXPECT_TRUE(stateOf(doc, Cmd::EditRedo).enabled);

    // Commands the document has nothing to say about go further along the route.
    CommandTarget::State state;
    // False means not handled, and the state is left to whoever is asked next.
    EXPECT_FALSE(doc.OnUpdateCommand(Cmd::FileSave, state));
    // The document tells whether undo is possible but does not carry out the command itself; that
    // is done by the view.
    EXPECT_FALSE(doc.OnCommand(Cmd::EditUndo));
}

TEST(CQuindleDoc, DrawingToolCommands)
{
    // Which number each drawing command has to store as the tool. A new tool needs a row here, or
    // neither its number nor its check mark is tested.
    struct Case
    {
        int id;
        quint16 tool;
    };
    const Case cases[] = {
        {32785, 100}, {32789, 101}, {32771, 102}, {32772, 103}, {32774, 105}, {32776, 107}, {32777, 108},
        {32783, 114}, {32786, 115}, {32796, 120}, {32822, 201}, {32841, 202}, {32830, 205}, {32832, 206},
        {32833, 207}, {32834, 208}, {32835, 209}, {32836, 210}, {32840, 211},
    };
    CQuindleDoc doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(doc.OnCommand(c.id));
        EXPECT_EQ(doc.m_drawingTool, c.tool);
        // The commands behave like one group of radio buttons: after each choice exactly one is
        // checked, and the one before it is cleared.
        for (const Case& other : cases) {
            const CommandTarget::State state = stateOf(doc, other.id);
            EXPECT_TRUE(state.checkable);
            EXPECT_EQ(state.checked, other.id == c.id) << other.id;
        }
        EXPECT_FALSE(stateOf(doc, Cmd::InsertPicture).checked);
    }
    // Set without sending the command: the check mark is worked out from the tool in use and not
    // remembered from the last command.
    doc.m_drawingTool = Kind::Picture;
    EXPECT_TRUE(stateOf(doc, Cmd::InsertPicture).checked);
}

TEST(CQuindleDoc, ReadingATemplateKeepsItsPath)
{
    CQuindleDoc source;
    SampleCards::FillEveryKind(source);
    const QByteArray bytes = SampleCards::CardBytes(source);

    CQuindleDoc doc;
    doc.m_templatePath = QStringLiteral("/cards/Templates/Birthday.mrtt");
    // Gives the card an element and an undo step, so that the checks at the end show that both
    // were replaced.
    drawOne(doc, 0);
    QBuffer in;
    in.setData(bytes);
    // The buffer has to be open before the card is read from it.
    in.open(QIODevice::ReadOnly);
    RecordingPrompt prompt;
    ASSERT_TRUE(CardFile::ReadStream(in, doc).done());
    EXPECT_EQ(doc.m_templatePath, QStringLiteral("/cards/Templates/Birthday.mrtt"));
    // The element drawn before is not counted in: the contents are exchanged, not added to.
    EXPECT_EQ(doc.Elements().size(), source.Elements().size());
    // Reading replaces the card: no undo back to what was there before.
    EXPECT_FALSE(doc.CanUndo());
}

TEST(CQuindleDoc, NewCardFromATemplate)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("new-card"));
    CQuindleDoc model;
    model.SetElements({rect(0), rect(40, 4)});
    // Fills the whole page of the template, so its new box shows directly how the page was fitted.
    model.Elements()[0]->m_rect = CardRect(50, 50, 475, 600);
    model.m_background[1] = 0xFF00FF00u;
    ASSERT_TRUE(CardFile::Write(folder + QStringLiteral("/Birthday.mrtt"), model).done());

    // A 425 x 550 template on a sheet whose sections are 550 x 425.
    CQuindleDoc doc;
    doc.m_drawingTool = Kind::Star;
    QSignalSpy updates(&doc, &CQuindleDoc::viewsUpdateRequested);
    RecordingPrompt prompt;
    const FileOutcome read =
        doc.StartNewCard(folder + QStringLiteral("/Birthday.mrtt"), FoldQuarterTop, 850, 1100);
    Prompt::tell(CardFile::Messages(read));
    ASSERT_TRUE(read.done());
    EXPECT_EQ(doc.m_templatePath, folder + QStringLiteral("/Birthday.mrtt"));
    // The new card has contents that were never saved under a name of its own, unlike the blank
    // card below.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(doc.SectionWidth(), 550);
    EXPECT_EQ(doc.SectionHeight(), 425);
    EXPECT_EQ(doc.FoldType(), FoldQuarterTop);
    ASSERT_EQ(doc.Elements().size(), 2);
    // The box is fitted to the new section from the margin on: 425 becomes 550 and 550 becomes
    // 425, so the corner moves to 600, 475 while 50, 50 stays.
    EXPECT_EQ(doc.Elements()[0]->GetRect(), CardRect(50, 50, 600, 475));
    EXPECT_EQ(doc.m_background[1], 0xFF00FF00u);
    // Starting a card puts away the star tool chosen before.
    EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);
    EXPECT_GE(updates.count(), 1);

    // A blank card: the layout only.
    CQuindleDoc blank;
    ASSERT_TRUE(blank.StartNewCard(QString(), FoldPostcard, 600, 800).done());
    EXPECT_TRUE(blank.m_templatePath.isEmpty());
    EXPECT_FALSE(blank.IsModified());
    EXPECT_EQ(blank.SectionWidth(), 600);
    // A postcard's section is the whole sheet, 600 x 800, and the margins make it 900 high.
    EXPECT_EQ(blank.PageExtentHeight(), 900);

    // The template went away in between: nothing is read or changed.
    CQuindleDoc gone;
    const FileOutcome vanished =
        gone.StartNewCard(folder + QStringLiteral("/Vanished.mrtt"), FoldHalfSide, 850, 1100);
    Prompt::tell(CardFile::Messages(vanished));
    EXPECT_EQ(vanished.reason, FileOutcome::Reason::CannotOpen);
    // The width is still that of a new card: the layout is not applied either when the template
    // cannot be opened.
    EXPECT_EQ(gone.SectionWidth(), 425);
    EXPECT_FALSE(gone.IsModified());
    // The same prompt has been listening since the first card; a template that cannot be opened
    // adds no message, so the caller has to look at the outcome's reason.
    EXPECT_TRUE(prompt.shown().isEmpty());
}
