/*
 * Carries out the editing commands on a card: selecting, ordering, placing, styling, adding and
 * pasting elements, and changing pictures, layout and shadows. A command first tests whether it
 * can do anything, then opens a CardEdit, changes the elements and commits. The order matters,
 * because opening the edit takes the undo snapshot, and a command refused before that leaves no
 * trace in the history. Commands work mostly on the document's selection, whose head is the
 * element selected last, and on its element list, whose tail is drawn on top.
 */
#include "document/CardEditing.h"

#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "document/PicturePlacement.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"
#include "elements/ElementFactory.h"
#include "elements/LogFont.h"
#include "picture/PictureEffect.h"

#include <algorithm>
#include <stdexcept>

namespace CardEditing {

namespace {

// Where the searches for the smallest edge start.
constexpr int kEdgeSearchStart = 9999;
// Where pasted text lands, and how far pasted copies move.
constexpr int kTextCorner = 120;
constexpr int kPasteOffset = 10;

bool isBackgroundPicture(const ElementPtr& e)
{
    return e->m_kind == Kind::Background;
}

bool isText(const ElementPtr& e)
{
    return dynamic_cast<const CText*>(e.get()) != nullptr;
}

// Background pictures always stay under everything: each goes to the head,
// walking the list from head to tail.
void backgroundsToHead(CQuindleDoc& doc)
{
    // A copy is walked because MoveElement reorders the document's own list, and each index is
    // looked up anew. Every background goes under the one moved before it: A, bg1, bg2 becomes
    // bg2, bg1, A.
    const QList<ElementPtr> walk = doc.Elements();
    for (const ElementPtr& e : walk) {
        if (isBackgroundPicture(e))
            doc.MoveElement(doc.Elements().indexOf(e), 0);
    }
}

} // namespace

void SelectAll(CQuindleDoc& doc)
{
    CardEdit edit(doc, CardEdit::Undo::None, CardEdit::Mark::Unmodified);
    doc.ClearSelection();
    // The walk goes from bottom to top and Select adds at the selection's head, so the topmost
    // element ends as FirstSelected. Locked elements are selected too.
    for (const ElementPtr& e : doc.Elements()) {
        if (e->m_section == doc.m_currentSection && !isBackgroundPicture(e))
            doc.Select(e);
    }
    edit.Commit();
}

void SelectTracked(CQuindleDoc& doc)
{
    CardEdit edit(doc, CardEdit::Undo::None, CardEdit::Mark::Unmodified);
    doc.SelectTracked();
    edit.Commit();
}

bool DeleteSelection(CQuindleDoc& doc)
{
    if (doc.Selection().isEmpty())
        return false;
    CardEdit edit(doc);
    // A copy, since RemoveElement also takes the element out of the selection this loop would
    // otherwise be walking.
    const QList<ElementPtr> selected = doc.Selection();
    for (const ElementPtr& e : selected) {
        // A locked element stays on the card; it is only deselected.
        if (e->m_locked == 0)
            doc.RemoveElement(e);
    }
    doc.ClearSelection();
    edit.Commit();
    return true;
}

bool Undo(CQuindleDoc& doc)
{
    if (!doc.CanUndo())
        return false;
    // Pushing a snapshot here would make the present card the newest one, which Undo would then
    // bring back, and would empty the redo history.
    CardEdit edit(doc, CardEdit::Undo::None);
    doc.Undo();
    edit.Commit();
    return true;
}

bool Redo(CQuindleDoc& doc)
{
    if (!doc.CanRedo())
        return false;
    // A snapshot would empty the redo history before Redo could take from it.
    CardEdit edit(doc, CardEdit::Undo::None);
    doc.Redo();
    edit.Commit();
    return true;
}

bool MoveToFront(CQuindleDoc& doc)
{
    if (doc.SelectedCount() != 1)
        return false;
    CardEdit edit(doc);
    doc.MoveElement(doc.Elements().indexOf(doc.FirstSelected()), doc.Elements().size() - 1);
    edit.Commit();
    return true;
}

bool MoveToBack(CQuindleDoc& doc)
{
    if (doc.SelectedCount() != 1)
        return false;
    CardEdit edit(doc);
    doc.MoveElement(doc.Elements().indexOf(doc.FirstSelected()), 0);
    // With B selected in bg, A, B the move gives B, bg, A; this puts the background back under it:
    // bg, B, A.
    backgroundsToHead(doc);
    edit.Commit();
    return true;
}

bool OneStep(CQuindleDoc& doc, bool front)
{
    if (doc.SelectedCount() != 1)
        return false;
    const qsizetype i = doc.Elements().indexOf(doc.FirstSelected());
    const qsizetype j = front ? i + 1 : i - 1;
    // Refused before the edit opens, so a step past either end adds no undo step. The test of i
    // matters by itself: an element not found has i = -1, and a step to the front would make j a
    // valid 0.
    if (i < 0 || j < 0 || j >= doc.Elements().size())
        return false;
    CardEdit edit(doc);
    doc.MoveElement(i, j);
    if (!front)
        backgroundsToHead(doc);
    edit.Commit();
    return true;
}

void SetLocked(CQuindleDoc& doc, LockScope scope, bool locked)
{
    CardEdit edit(doc, CardEdit::Undo::None, CardEdit::Mark::Unmodified);
    for (const ElementPtr& e : scope == LockScope::WholeCard ? doc.Elements() : doc.Selection())
        e->m_locked = locked ? 1 : 0;
    edit.Commit();
}

bool Align(CQuindleDoc& doc, Edge edge)
{
    const QList<ElementPtr> sel = doc.Selection();
    if (sel.size() < 2)
        return false;
    CardEdit edit(doc);
    int minLeft = kEdgeSearchStart, minTop = kEdgeSearchStart, maxRight = 0, maxBottom = 0;
    CardRect united;
    // All edges are gathered before any element moves; in a single pass later elements would be
    // lined up with a result still incomplete.
    for (const ElementPtr& e : sel) {
        const CardRect r = e->GetRect();
        minLeft = std::min(minLeft, r.left);
        minTop = std::min(minTop, r.top);
        maxRight = std::max(maxRight, r.right);
        maxBottom = std::max(maxBottom, r.bottom);
        united = united.United(r);
    }
    for (const ElementPtr& e : sel) {
        const CardRect r = e->GetRect();
        const int w = r.Width();
        const int h = r.Height();
        CardRect to = r;
        switch (edge) {
        case Edge::Left:
            to = CardRect(minLeft, r.top, minLeft + w, r.bottom);
            break;
        case Edge::Right:
            to = CardRect(maxRight - w, r.top, maxRight, r.bottom);
            break;
        // When the united rectangle runs from 60 to 200 its middle is 130, and an element 40 wide
        // gets its left edge at 110.
        case Edge::Center: {
            const int left = (united.left + united.right) / 2 - w / 2;
            to = CardRect(left, r.top, left + w, r.bottom);
            break;
        }
        case Edge::Top:
            to = CardRect(r.left, minTop, r.right, minTop + h);
            break;
        case Edge::Bottom:
            to = CardRect(r.left, maxBottom - h, r.right, maxBottom);
            break;
        case Edge::Middle: {
            const int top = (united.top + united.bottom) / 2 - h / 2;
            to = CardRect(r.left, top, r.right, top + h);
            break;
        }
        }
        e->MoveTo(to);
    }
    // The new places are part of the card and must be saved.
    edit.Commit();
    return true;
}

bool MakeSameSize(CQuindleDoc& doc, bool width, bool height)
{
    const QList<ElementPtr> sel = doc.Selection();
    if (sel.size() < 2)
        return false;
    CardEdit edit(doc);
    // The reference is the element selected first: the tail of the list.
    const CardRect ref = sel.last()->GetRect();
    for (const ElementPtr& e : sel) {
        // Left and top stay: with a reference 80 wide, an element from 100 to 150 then reaches
        // from 100 to 180. The reference is in the list too and keeps its size.
        CardRect r = e->GetRect();
        if (width)
            r.right = r.left + ref.Width();
        if (height)
            r.bottom = r.top + ref.Height();
        e->MoveTo(r);
    }
    edit.Commit();
    return true;
}

bool CenterOnPage(CQuindleDoc& doc, bool horizontally, bool vertically)
{
    if (doc.Selection().isEmpty())
        return false;
    CardEdit edit(doc);
    const int margin = CQuindleDoc::kPageMargin;
    for (const ElementPtr& e : doc.Selection()) {
        const CardRect r = e->GetRect();
        // Each element is centred by itself, not as part of a group. On the default page one 100
        // wide gets 212 - 50 + 50 = 212; the margin leads from page to drawing coordinates.
        const int left = horizontally ? doc.SectionWidth() / 2 - r.Width() / 2 + margin : r.left;
        const int top = vertically ? doc.SectionHeight() / 2 - r.Height() / 2 + margin : r.top;
        e->MoveTo(CardRect(left, top, left + r.Width(), top + r.Height()));
    }
    edit.Commit();
    return true;
}

bool Rotate(CQuindleDoc& doc, int step)
{
    if (doc.Selection().isEmpty())
        return false;
    CardEdit edit(doc);
    for (const ElementPtr& e : doc.Selection()) {
        // From 350 a step of 15 gives 365, which wraps to 5; from 345 it gives 360, which stays.
        int r = e->m_rotation + step;
        // Only a turn past a whole circle wraps: -360 and 360 stay.
        if (r < -360)
            r += 360;
        if (r > 360)
            r -= 360;
        e->m_rotation = r;
    }
    edit.Commit();
    return true;
}

bool Nudge(CQuindleDoc& doc, int dx, int dy)
{
    if (doc.Selection().isEmpty())
        return false;
    CardEdit edit(doc);
    // An element moves while its centre stays on the page.
    const CardRect page = doc.PageRect();
    for (const ElementPtr& e : doc.Selection()) {
        if (e->m_locked != 0)
            continue;
        // Each element is judged alone, so at the page's edge one may stop while the others go on,
        // and the distances between them change.
        const CardRect moved = e->GetRect().Offset(dx, dy);
        if (page.Contains(moved.Center()))
            e->MoveTo(moved);
    }
    edit.Commit();
    return true;
}

// Works on the list it is given, not on the selection, and unlike Nudge does not hold an element's
// centre on the page. Locked elements stay where they are.
bool MoveElements(CQuindleDoc& doc, const QList<ElementPtr>& elements, int dx, int dy)
{
    CardEdit edit(doc);
    for (const ElementPtr& e : elements) {
        if (e->m_locked == 0)
            e->MoveTo(e->GetRect().Offset(dx, dy));
    }
    edit.Commit();
    return true;
}

void ResizeElement(CQuindleDoc& doc, const ElementPtr& element, const CardRect& rect)
{
    const bool changed = !(rect == element->GetRect());
    CardEdit edit(doc, CardEdit::Undo::Snapshot,
                  changed ? CardEdit::Mark::Modified : CardEdit::Mark::Unmodified);
    if (changed && element->m_locked == 0)
        element->ResizeTo(rect);
    edit.Commit();
}

// The selection's head is the element selected last, so this finds the text selected most
// recently, even when other elements were selected after it.
ElementPtr FirstSelectedText(const CQuindleDoc& doc)
{
    for (const ElementPtr& e : doc.Selection()) {
        if (isText(e))
            return e;
    }
    return nullptr;
}

bool ToggleTextStyle(CQuindleDoc& doc, TextStyle style)
{
    if (!FirstSelectedText(doc))
        return false;
    CardEdit edit(doc);
    for (const ElementPtr& e : doc.Selection()) {
        if (!isText(e))
            continue;
        // Each text flips its own state: a bold and a normal text selected together swap rather
        // than become alike.
        LogFont& f = e->m_font;
        switch (style) {
        case TextStyle::Bold:
            f.weight = f.weight == LogFont::kBold ? LogFont::kNormal : LogFont::kBold;
            break;
        case TextStyle::Italic:
            f.italic = f.italic != 0 ? 0 : 1;
            break;
        case TextStyle::Underline:
            f.underline = f.underline != 0 ? 0 : 1;
            break;
        }
    }
    edit.Commit();
    return true;
}

bool SetText(CQuindleDoc& doc, const ElementPtr& text, const QString& typed)
{
    // The text may have been deleted while its editor was open.
    if (!text || !doc.Elements().contains(text))
        return false;
    // The snapshot keeps the text as it was, so one undo brings it back.
    CardEdit edit(doc);
    // Must come before the assignment, after which the two texts are equal.
    edit.SetMark(text->m_text != typed ? CardEdit::Mark::Modified : CardEdit::Mark::Unmodified);
    text->m_text = typed;
    doc.SetSelection({text});
    edit.SetHint(text.get());
    edit.Commit();
    return true;
}

void AddDrawnElement(CQuindleDoc& doc, const ElementPtr& element)
{
    CardEdit edit(doc);
    element->m_section = doc.m_currentSection;
    doc.AddElement(element);
    // Drawn with Ctrl held, the tracker keeps what it showed besides.
    doc.ClearSelectionList();
    doc.Select(element);
    doc.m_drawingTool = Kind::Pointer;
    edit.Commit();
}

std::shared_ptr<CElement> AddPicture(CQuindleDoc& doc, QImage picture, std::optional<QPoint> centre)
{
    // Built before the edit opens, so an exception while making the picture leaves no undo step
    // and no modified mark.
    const std::shared_ptr<CBtImage> element =
        PicturePlacement::NewPicture(doc, std::move(picture), true, centre);
    CardEdit edit(doc);
    doc.AddElement(element);
    doc.ClearSelection();
    doc.Select(element);
    doc.m_drawingTool = Kind::Pointer;
    edit.SetHint(element.get());
    edit.Commit();
    return element;
}

void SetBackground(CQuindleDoc& doc, const QImage& picture)
{
    CardEdit edit(doc);
    // Collected first and removed afterwards, because RemoveElement changes the list being walked.
    // Backgrounds of other sections stay.
    QList<ElementPtr> old;
    for (const ElementPtr& e : doc.Elements()) {
        if (isBackgroundPicture(e) && e->m_section == doc.m_currentSection)
            old.append(e);
    }
    for (const ElementPtr& e : old)
        doc.RemoveElement(e);
    const int w = doc.SectionWidth(), h = doc.SectionHeight();
    auto background = std::make_shared<CBkgImage>(picture, w, h);
    background->m_section = doc.m_currentSection;
    const int margin = CQuindleDoc::kPageMargin;
    background->MoveTo(CardRect(margin, margin, margin + w, margin + h));
    doc.AddElementAtBottom(background);
    edit.Commit();
}

QByteArray CopySelection(const CQuindleDoc& doc)
{
    return CardFile::EncodeElements(doc.Selection());
}

QString CopySelectionText(const CQuindleDoc& doc)
{
    QStringList texts;
    // Walks the element list rather than the selection, so the texts come out in drawing order,
    // whatever order they were selected in.
    for (const ElementPtr& e : doc.Elements()) {
        if (isText(e) && doc.Selection().contains(e))
            texts.append(e->m_text);
    }
    return texts.join(QLatin1Char('\n'));
}

void PasteElements(CQuindleDoc& doc, const QByteArray& bytes)
{
    // Decoding ends before the edit opens, so the throw leaves the card, its selection and its
    // history as they were.
    QList<ElementPtr> read;
    // Damaged data pastes nothing at all (and tells so), never a part.
    if (!CardFile::DecodeElements(bytes, read))
        throw std::runtime_error("the clipboard's elements could not be read");
    CardEdit edit(doc);
    doc.ClearSelection();
    // Walked from the tail because Select adds at the head: for a list B, A this adds A, then B on
    // top, and the selection ends as B, A again.
    for (auto it = read.crbegin(); it != read.crend(); ++it) {
        const ElementPtr& e = *it;
        // The shift keeps a copy from hiding its original. It starts from the rectangle in the
        // data, so pasting the same data twice into a section puts both copies in one place.
        e->MoveTo(e->GetRect().Offset(kPasteOffset, kPasteOffset));
        e->m_section = doc.m_currentSection;
        e->m_kind = ElementFactory::KindOfClass(e->ClassName());
        doc.AddElement(e);
        doc.Select(e);
    }
    doc.m_drawingTool = Kind::Pointer;
    edit.Commit();
}

void PasteText(CQuindleDoc& doc, const QString& text)
{
    CardEdit edit(doc, CardEdit::Undo::None);
    // The box grows with the text: n counts the terminating zero too.
    const int n = int(text.size()) + 1;
    // This is the far corner's coordinate, not a size. For 200 characters n is 201 and e is 502 +
    // 10 = 512; on the default section x is held to 415, since 512 exceeds 425, while y stays 512.
    const int e = n * 5 / 2 + 10;
    const int x = e > doc.SectionWidth() ? doc.SectionWidth() - 10 : e;
    const int y = e > doc.SectionHeight() ? doc.SectionHeight() - 10 : e;
    auto element = std::make_shared<CText>(QPoint(kTextCorner, kTextCorner), QPoint(x, y));
    element->m_text = text;
    element->m_section = doc.m_currentSection;
    doc.AddElement(element);
    doc.m_drawingTool = Kind::Pointer;
    edit.Commit();
}

void PasteImage(CQuindleDoc& doc, const QImage& image)
{
    if (image.isNull())
        return;
    const std::shared_ptr<CBtImage> element = PicturePlacement::NewPicture(doc, image, true);
    CardEdit edit(doc);
    doc.AddElement(element);
    // Unlike AddPicture, this leaves the new picture unselected and the tracker's handles as they
    // were.
    doc.ClearSelectionList();
    doc.m_drawingTool = Kind::Pointer;
    edit.SetHint(element.get());
    edit.Commit();
}

bool ApplyPictureEffect(CQuindleDoc& doc, const EffectParams& params)
{
    auto* picture = dynamic_cast<CBtImage*>(doc.FirstSelected().get());
    if (!picture)
        return false;
    const int code = params.code;
    // Outside a preview the effect is final: the snapshot keeps a copy of
    // every picture's pixels (and their current sizes).
    const bool final = code >= Effect::First && !picture->InPreview();
    // Must come before the edit opens, because the snapshot is taken in the edit's constructor and
    // is to hold the normalized picture.
    if (final)
        picture->NormalizePicture();
    // Only a picture's pixels change: anything else is left unmarked.
    CardEdit edit(doc, final ? CardEdit::Undo::PictureSnapshot : CardEdit::Undo::None,
                  code >= Effect::First ? CardEdit::Mark::Modified : CardEdit::Mark::Unmodified);
    PictureEffect::Apply(*picture, code, params);
    edit.Commit();
    return true;
}

void RestoreLayout(CQuindleDoc& doc, int foldType, int sheetWidth, int sheetHeight)
{
    CardEdit edit(doc, CardEdit::Undo::None);
    // The arguments describe the whole sheet; the section size follows from it and the fold type,
    // so both are set together to agree.
    const QSize section = CardLayout::SectionSizeFromSheet(foldType, sheetWidth, sheetHeight);
    doc.SetSectionSize(section.width(), section.height());
    doc.SetFoldType(foldType);
    edit.Commit();
}

void SetShadowOfAll(CQuindleDoc& doc, ColorRef color, int opacity, int offsetX, int offsetY)
{
    // Not an undo step, but the card has changed and must be saved.
    CardEdit edit(doc, CardEdit::Undo::None,
                  doc.Elements().isEmpty() ? CardEdit::Mark::Unmodified : CardEdit::Mark::Modified);
    // Reaches the elements of every section, locked ones and background pictures included.
    for (const ElementPtr& e : doc.Elements()) {
        e->m_shadowColor = color;
        e->m_shadowOpacity = opacity;
        e->m_shadowOffsetX = offsetX;
        e->m_shadowOffsetY = offsetY;
    }
    edit.Commit();
}

} // namespace CardEditing
