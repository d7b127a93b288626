// The card's edits without a window: every edit is one transaction (one
// undo step or none, its modified mark, one redraw of the views), and an
// edit with nothing to do leaves the card and its history alone.
#include "SampleCards.h"

#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardEditing.h"
#include "document/CardFile.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "picture/EffectParams.h"
#include "picture/ProgramRandom.h"

#include <QBuffer>

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace CardEditing;

namespace {

// The element starts on section 1; Card moves its `back` rectangle to section 4 after this call.
// Returning a shared pointer lets a test hold the very object that it hands to the document and
// compare the two by identity.
std::shared_ptr<CRectangle> makeRect(int left, int top, int right, int bottom)
{
    auto e = std::make_shared<CRectangle>(QPoint(left, top), QPoint(right, bottom));
    e->m_section = 1;
    return e;
}

// A card with two rectangles and a text on the front, a background under
// them, a rectangle on the back; the two rectangles of the front selected.
struct Card
{
    // The fixture keeps its own shared pointers beside the document's list, so a test can change
    // an element directly and still name it after the list has been reordered.
    CQuindleDoc doc;
    std::shared_ptr<CRectangle> a = makeRect(100, 100, 200, 160);
    std::shared_ptr<CRectangle> b = makeRect(260, 120, 300, 220);
    std::shared_ptr<CText> text = std::make_shared<CText>(QPoint(80, 300), QPoint(300, 360));
    std::shared_ptr<CRectangle> back = makeRect(100, 100, 150, 150);
    std::shared_ptr<CBkgImage> background = std::make_shared<CBkgImage>(
        SampleCards::SmallPicture(), CQuindleDoc::kDefaultSectionWidth, CQuindleDoc::kDefaultSectionHeight);

    Card()
    {
        text->m_section = 1;
        back->m_section = 4;
        background->m_section = 1;
        // List order is stacking order, bottom first: background 0, a 1, b 2, text 3, back 4.
        // Tests below rely on these places, taking Elements()[1] for `a` and last() for `back`, so
        // an element added here must not shift them.
        doc.SetElements({background, a, b, text, back});
        doc.SetSelection({a, b});
    }
};

// What an edit left behind.
struct Outcome
{
    // A difference between two depths, while `modified` is the document's flag as it stands after
    // the edit. The flag therefore says something about the edit only when the card was unmodified
    // before it.
    int undoSteps;
    bool modified;
    int updates;
};

Outcome run(Card& card, const std::function<void(CQuindleDoc&)>& edit)
{
    // The spy is attached after Card's constructor has set elements and selection, so only signals
    // sent by the edit itself are counted.
    QSignalSpy updates(&card.doc, &CQuindleDoc::viewsUpdateRequested);
    const int depth = card.doc.UndoDepth();
    edit(card.doc);
    // The cast to int is needed because a braced initialiser refuses a narrowing conversion, and
    // the spy's count may be a wider type.
    return {card.doc.UndoDepth() - depth, card.doc.IsModified(), int(updates.count())};
}

} // namespace

// Follows the three moments of a CardEdit. Constructing it already adds the undo step, before
// anything has changed; the modified mark and the redraw wait for Commit; and the destructor after
// a Commit adds nothing.
TEST(CardEdit, SnapshotOnEntryMarkAndRedrawOnCommit)
{
    Card card;
    QSignalSpy updates(&card.doc, &CQuindleDoc::viewsUpdateRequested);
    {
        // The inner scope ends the edit's life before the last count is taken, so a second redraw
        // from the destructor would show up as 2.
        CardEdit edit(card.doc);
        EXPECT_EQ(card.doc.UndoDepth(), 1);
        EXPECT_FALSE(card.doc.IsModified());
        EXPECT_EQ(updates.count(), 0);
        // The element is changed only after the edit exists. A change made earlier would already
        // be part of the snapshot, and undo could not take it back.
        card.a->m_rotation = 30;
        edit.SetHint(card.a.get());
        edit.Commit();
        EXPECT_TRUE(card.doc.IsModified());
        // An ASSERT, since first() on the next line needs at least one recorded signal.
        ASSERT_EQ(updates.count(), 1);
        // The signal's first argument carries the element given to SetHint, so a view can tell
        // which element the redraw is about.
        EXPECT_EQ(updates.first().first().value<const CElement*>(), card.a.get());
    }
    // Committed once: leaving the scope redraws nothing more.
    EXPECT_EQ(updates.count(), 1);
}

// Commit is never reached here: the exception unwinds the scope, and the destructor of CardEdit
// alone has to set the mark and ask for the redraw. Without that, a half-moved element would stand
// in a card that counts as unchanged.
TEST(CardEdit, AnEditCutShortByAnErrorStillMarksAndRedraws)
{
    Card card;
    QSignalSpy updates(&card.doc, &CQuindleDoc::viewsUpdateRequested);
    EXPECT_THROW(
        {
            CardEdit edit(card.doc);
            card.a->MoveTo(CardRect(0, 0, 10, 10));
            throw std::runtime_error("part way");
        },
        std::runtime_error);
    EXPECT_TRUE(card.doc.IsModified());
    EXPECT_EQ(updates.count(), 1);
    // And the half-done change can be undone.
    ASSERT_TRUE(card.doc.CanUndo());
    card.doc.Undo();
    // The rectangle is looked up through the document again, at index 1 above the background, and
    // must be back at the corners the fixture gave `a`, not at (0, 0, 10, 10).
    EXPECT_EQ(card.doc.Elements()[1]->GetRect(), CardRect(100, 100, 200, 160));
}

// Runs each edit on a fresh card and compares undo steps, modified flag and redraws with the row's
// expectation. What the rows share is exactly one redraw; the other two values depend on the edit.
TEST(CardEditing, EveryEditIsOneTransaction)
{
    struct Case
    {
        const char* name;
        std::function<void(CQuindleDoc&)> edit;
        Outcome expected;
    };
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(0xFF336699);
    // Most rows expect {1, true, 1}. Selecting and locking leave no undo step and no mark. The
    // shadow of all and pasted text mark the card without an undo step. Resizing to the same
    // rectangle is the reverse: it records a step but leaves the card unmodified. A change to any
    // of these pairs alters what the user can undo or is asked to save.
    const Case cases[] = {
        {"delete", [](CQuindleDoc& d) { DeleteSelection(d); }, {1, true, 1}},
        {"select all", [](CQuindleDoc& d) { SelectAll(d); }, {0, false, 1}},
        {"align", [](CQuindleDoc& d) { Align(d, Edge::Left); }, {1, true, 1}},
        {"same size", [](CQuindleDoc& d) { MakeSameSize(d, true, true); }, {1, true, 1}},
        {"centre", [](CQuindleDoc& d) { CenterOnPage(d, true, true); }, {1, true, 1}},
        {"rotate", [](CQuindleDoc& d) { Rotate(d, -45); }, {1, true, 1}},
        {"nudge", [](CQuindleDoc& d) { Nudge(d, 10, 0); }, {1, true, 1}},
        {"lock", [](CQuindleDoc& d) { SetLocked(d, LockScope::WholeCard, true); }, {0, false, 1}},
        {"shadow of all",
         [](CQuindleDoc& d) { SetShadowOfAll(d, ColorRef(0x00112233), 90, 3, 3); },
         {0, true, 1}},
        {"move", [](CQuindleDoc& d) { MoveElements(d, d.Selection(), 5, 5); }, {1, true, 1}},
        {"resize",
         [](CQuindleDoc& d) { ResizeElement(d, d.FirstSelected(), CardRect(1, 1, 90, 90)); },
         {1, true, 1}},
        {"resize to the same",
         [](CQuindleDoc& d) { ResizeElement(d, d.FirstSelected(), d.FirstSelected()->GetRect()); },
         {1, false, 1}},
        {"paste text", [](CQuindleDoc& d) { PasteText(d, QStringLiteral("Hello")); }, {0, true, 1}},
        {"paste picture", [picture](CQuindleDoc& d) { PasteImage(d, picture); }, {1, true, 1}},
        {"add picture", [picture](CQuindleDoc& d) { AddPicture(d, picture); }, {1, true, 1}},
        {"background", [picture](CQuindleDoc& d) { SetBackground(d, picture); }, {1, true, 1}},
        {"drawn", [](CQuindleDoc& d) { AddDrawnElement(d, makeRect(10, 10, 40, 40)); }, {1, true, 1}},
        {"copy and paste", [](CQuindleDoc& d) { PasteElements(d, CopySelection(d)); }, {1, true, 1}},
    };
    for (const Case& c : cases) {
        // A new card for each row, because the modified flag and the selection left by one edit
        // would otherwise leak into the next.
        Card card;
        const Outcome got = run(card, c.edit);
        EXPECT_EQ(got.undoSteps, c.expected.undoSteps) << c.name;
        EXPECT_EQ(got.modified, c.expected.modified) << c.name;
        EXPECT_EQ(got.updates, c.expected.updates) << c.name;
        // Whatever the edit, the selection only holds elements of the card.
        for (const ElementPtr& e : card.doc.Selection())
            EXPECT_TRUE(card.doc.Elements().contains(e)) << c.name;
        // The tracker's elements are a second list that has to follow the card: after "delete" it
        // must not keep an element that has left the document.
        for (const ElementPtr& e : card.doc.TrackerElements())
            EXPECT_TRUE(card.doc.Elements().contains(e)) << c.name;
    }
}

// Each edit here must return false and leave five things as they were: undo depth, modified mark,
// redraw count, the list of elements and their encoded bytes.
TEST(CardEditing, AnEditWithNothingToDoLeavesTheCardAndItsHistory)
{
    struct Case
    {
        const char* name;
        std::function<void(CQuindleDoc&)> prepare;
        std::function<bool(CQuindleDoc&)> edit;
    };
    const auto nothingSelected = [](CQuindleDoc& d) { d.ClearSelection(); };
    // Index 1 is rectangle `a`. One element is too few to align or to bring to a common size, and
    // being no text it has no style to toggle.
    const auto oneSelected = [](CQuindleDoc& d) { d.SetSelection({d.Elements()[1]}); };
    // Rows with an empty `prepare` use the fixture's own selection of `a` and `b`; that is how
    // "front with two selected" gets its two. "text gone" passes a text element that was never
    // added to the document.
    const Case cases[] = {
        {"delete", nothingSelected, [](CQuindleDoc& d) { return DeleteSelection(d); }},
        {"align one", oneSelected, [](CQuindleDoc& d) { return Align(d, Edge::Top); }},
        {"same size of one", oneSelected, [](CQuindleDoc& d) { return MakeSameSize(d, true, false); }},
        {"centre", nothingSelected, [](CQuindleDoc& d) { return CenterOnPage(d, true, false); }},
        {"rotate", nothingSelected, [](CQuindleDoc& d) { return Rotate(d, 45); }},
        {"nudge", nothingSelected, [](CQuindleDoc& d) { return Nudge(d, 1, 1); }},
        {"bold without a text", oneSelected,
         [](CQuindleDoc& d) { return ToggleTextStyle(d, TextStyle::Bold); }},
        // The top element one step higher, the one under the background lower.
        {"one step front at the top", [](CQuindleDoc& d) { d.SetSelection({d.Elements().last()}); },
         [](CQuindleDoc& d) { return OneStep(d, true); }},
        {"one step back at the bottom", [](CQuindleDoc& d) { d.SetSelection({d.Elements().first()}); },
         [](CQuindleDoc& d) { return OneStep(d, false); }},
        {"front with two selected", [](CQuindleDoc&) {}, [](CQuindleDoc& d) { return MoveToFront(d); }},
        {"undo without history", [](CQuindleDoc&) {}, [](CQuindleDoc& d) { return Undo(d); }},
        {"text gone", [](CQuindleDoc&) {},
         [](CQuindleDoc& d) { return SetText(d, std::make_shared<CText>(), QStringLiteral("x")); }},
    };
    for (const Case& c : cases) {
        Card card;
        c.prepare(card.doc);
        // Taken after `prepare`, so the changes of selection it makes are not held against the
        // edit. The two records complement each other: the bytes show a field changed in place,
        // and the list compares pointers, so it also shows an element swapped for an equal copy.
        const QByteArray before = CardFile::EncodeElements(card.doc.Elements());
        const QList<ElementPtr> order = card.doc.Elements();
        QSignalSpy updates(&card.doc, &CQuindleDoc::viewsUpdateRequested);
        EXPECT_FALSE(c.edit(card.doc)) << c.name;
        EXPECT_EQ(card.doc.UndoDepth(), 0) << c.name;
        EXPECT_FALSE(card.doc.IsModified()) << c.name;
        EXPECT_EQ(updates.count(), 0) << c.name;
        EXPECT_EQ(card.doc.Elements(), order) << c.name;
        EXPECT_EQ(CardFile::EncodeElements(card.doc.Elements()), before) << c.name;
    }
}

// Traces the order from {background, a, b, text, back}: text to the back gives {background, text,
// a, b, back}, then text to the front gives {background, a, b, back, text}. "Back" thus means the
// lowest place above the background, not index 0.
TEST(CardEditing, StackingKeepsBackgroundsUnderEverything)
{
    Card card;
    card.doc.SetSelection({card.text});
    EXPECT_TRUE(MoveToBack(card.doc));
    EXPECT_EQ(card.doc.Elements(),
              (QList<ElementPtr>{card.background, card.text, card.a, card.b, card.back}));
    EXPECT_TRUE(MoveToFront(card.doc));
    EXPECT_EQ(card.doc.Elements().last(), card.text);
    // One step back from just above the background: the background stays first.
    card.doc.SetSelection({card.a});
    EXPECT_TRUE(OneStep(card.doc, false));
    EXPECT_EQ(card.doc.Elements().first(), card.background);
    EXPECT_EQ(card.doc.Elements()[1], card.a);
    // The step back of `a` counts as the third undo step and returns true although the order stays
    // the same. It differs from stepping the bottom element itself back, which returns false and
    // records nothing.
    EXPECT_EQ(card.doc.UndoDepth(), 3);
}

TEST(CardEditing, APictureEffectOutsideAPreviewIsAnUndoStepThatKeepsThePixels)
{
    CQuindleDoc doc;
    auto picture = std::make_shared<CBtImage>(QPoint(60, 60), SampleCards::SmallPicture(), 400, 400, false);
    picture->m_section = 1;
    doc.SetElements({picture});
    doc.SetSelection({picture});
    // A deep copy, so the comparison image shares no pixel data with the element the effect is
    // about to change.
    const QImage before = picture->m_picture.copy();
    EffectParams invert;
    invert.code = Effect::Invert;
    EXPECT_TRUE(ApplyPictureEffect(doc, invert));
    EXPECT_NE(picture->m_picture, before);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.UndoDepth(), 1);
    doc.Undo();
    // The picture is fetched from the document after the undo instead of through `picture`, since
    // it is the document's element that has to hold the old pixels.
    const auto* restored = dynamic_cast<const CBtImage*>(doc.Elements().first().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_picture, before);

    // Nothing but a picture takes an effect.
    CQuindleDoc shapes;
    auto shape = makeRect(60, 60, 90, 90);
    shapes.SetElements({shape});
    shapes.SetSelection({shape});
    EXPECT_FALSE(ApplyPictureEffect(shapes, invert));
    EXPECT_EQ(shapes.UndoDepth(), 0);
    EXPECT_FALSE(shapes.IsModified());
}

// Clip-art whose background is the key colour loses it on the way in; the
// drawn edges must then treat its transparent pixels as transparent, just
// as they do once the card has been saved and opened again (a picture's
// transparency is read back from its pixels).
TEST(CardEditing, DrawnEdgesTreatAnInsertedKeyedPictureAsAReopenedOne)
{
    // RGB32 has no alpha channel, so any transparency found later can only come from the key
    // colour, here red 253, green 254, blue 255.
    QImage art(120, 90, QImage::Format_RGB32);
    art.fill(0xFFFDFEFF);
    // An opaque block of 30 by 30 pixels, x 45 to 74 and y 30 to 59. The pixel (60, 45) checked
    // below lies in its middle, and `keyed` lies 10 pixels to its left.
    for (int y = 30; y < 60; ++y)
        for (int x = 45; x < 75; ++x)
            art.setPixel(x, y, qRgb(20, 160, 40));
    const QPoint keyed(35, 45); // key colour, out of reach of every cut of size 10
    for (int code : {Effect::TornEdges, Effect::SawEdges, Effect::SharktoothEdges, Effect::WaveEdges}) {
        SCOPED_TRACE(code);
        CQuindleDoc inserted;
        AddPicture(inserted, art);

        CQuindleDoc reopened;
        QBuffer file;
        // The card is saved before any effect is applied, so both cards start from the same
        // picture and differ only in how it came in.
        file.setData(SampleCards::CardBytes(inserted));
        file.open(QIODevice::ReadOnly);
        ASSERT_TRUE(CardFile::ReadStream(file, reopened).done());
        // Only the reopened card needs its selection set: the effect works on the selected
        // picture, and the one just added is ready for it without a further call.
        reopened.SetSelection({reopened.Elements().first()});

        EffectParams edge;
        edge.code = code;
        edge.value1 = 10;
        edge.left = edge.top = edge.right = edge.bottom = 1;
        edge.backColor = 0x00FFFFFF;
        // Both cards tear along the same random edge.
        const quint32 random = ProgramRandom::Shared().State();
        ASSERT_TRUE(ApplyPictureEffect(inserted, edge));
        // The first effect has advanced the shared generator. Setting it back to the state taken
        // before that effect gives the second one the same random numbers; without this the torn
        // edges would differ for reasons that have nothing to do with transparency.
        ProgramRandom::Shared() = ProgramRandom(random);
        ASSERT_TRUE(ApplyPictureEffect(reopened, edge));

        const QImage before = dynamic_cast<const CBtImage&>(*inserted.Elements().first()).m_picture;
        const QImage after = dynamic_cast<const CBtImage&>(*reopened.Elements().first()).m_picture;
        // Equal sizes come first, because the loop below uses the bounds of `before` to read
        // pixels of `after`.
        ASSERT_EQ(before.size(), after.size());
        EXPECT_EQ(qAlpha(before.pixel(keyed)), 0);
        EXPECT_EQ(before.pixel(60, 45), qRgb(20, 160, 40));
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
    }
}
