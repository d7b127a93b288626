/*
 * Holds a card while it is edited: its elements, what is selected, the undo and redo history, the
 * page measures and the current tool. Elements sit in one list, and the selection and the tracker
 * list refer to members of it, so methods that replace or remove elements clean those two lists as
 * well. History works by whole lists: PushUndoSnapshot copies the present one before a change, and
 * Undo and Redo swap lists between the card and the two stacks. Commands arrive by id, and views
 * are told of changes through signals.
 */
#include "document/CQuindleDoc.h"

#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "platform/CommandIds.h"

#include <QFileInfo>

namespace {

// Frees slot 0 for a new entry: [a, b, c] becomes [empty, a, b] and c is lost. Walking from the
// end moves each entry on before it is overwritten. The history must have at least one slot.
template <class History> void shiftOlder(History& history)
{
    for (int i = int(history.size()) - 1; i > 0; --i)
        history[i] = std::move(history[i - 1]);
    history[0].clear();
}

// Closes the gap at slot 0: [a, b, c] becomes [b, c, empty]. Whatever is still in slot 0 is
// overwritten, so the caller moves it out first.
template <class History> void shiftNewer(History& history)
{
    for (int i = 0; i + 1 < int(history.size()); ++i)
        history[i] = std::move(history[i + 1]);
    history.back().clear();
}

bool isBackground(const ElementPtr& e)
{
    return dynamic_cast<const CBkgImage*>(e.get()) != nullptr;
}

struct ToolCommand
{
    int id;
    quint16 tool;
};

// ToolOfCommand uses 0 for "no tool", so a tool listed here must have a number other than 0.
constexpr ToolCommand kToolCommands[] = {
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

// What an edit command needs to be enabled.
enum class Needs
{
    Always,
    Undo,
    Redo,
    AnySelected,
    // Exactly one; a larger selection turns the command off.
    OneSelected,
    // Two or more.
    TwoSelected,
    AnyElement,
};

struct EditCommand
{
    int id;
    Needs needs;
};

// This table just answers whether a command is enabled; OnCommand does not consult it. A new edit
// command needs a row here, or OnUpdateCommand reports it as unknown.
constexpr EditCommand kEditCommands[] = {
    {Cmd::EditUndo, Needs::Undo},
    {Cmd::EditRedo, Needs::Redo},
    {Cmd::EditCut, Needs::AnySelected},
    {Cmd::EditCopy, Needs::AnySelected},
    {Cmd::ClearSelection, Needs::AnySelected},
    {Cmd::DuplicateSelection, Needs::AnySelected},
    {Cmd::SelectAll, Needs::AnyElement},
    {Cmd::LockAll, Needs::AnyElement},
    {Cmd::UnlockAll, Needs::AnyElement},
    {Cmd::Grid, Needs::Always},
    {Cmd::AlignLeft, Needs::TwoSelected},
    {Cmd::AlignRight, Needs::TwoSelected},
    {Cmd::AlignCenter, Needs::TwoSelected},
    {Cmd::AlignTop, Needs::TwoSelected},
    {Cmd::AlignBottom, Needs::TwoSelected},
    {Cmd::AlignMiddle, Needs::TwoSelected},
    {Cmd::SameWidth, Needs::TwoSelected},
    {Cmd::SameHeight, Needs::TwoSelected},
    {Cmd::SameSize, Needs::TwoSelected},
    {Cmd::MoveToFront, Needs::OneSelected},
    {Cmd::MoveToBack, Needs::OneSelected},
    {Cmd::OneStepFront, Needs::OneSelected},
    {Cmd::OneStepBack, Needs::OneSelected},
    {Cmd::Properties, Needs::OneSelected},
    {Cmd::Lock, Needs::AnySelected},
    {Cmd::Unlock, Needs::AnySelected},
    {Cmd::RotateClockwise, Needs::AnySelected},
    {Cmd::RotateAntiClockwise, Needs::AnySelected},
    {Cmd::CenterHorizontally, Needs::AnySelected},
    {Cmd::CenterVertically, Needs::AnySelected},
    {Cmd::CenterBoth, Needs::AnySelected},
};

} // namespace

CQuindleDoc::CQuindleDoc(QObject* parent) : QObject(parent) {}

CQuindleDoc::~CQuindleDoc() = default;

void CQuindleDoc::SetTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}

void CQuindleDoc::SetPathName(const QString& path)
{
    m_pathName = path;
    // An empty path leaves the title as it is, so an unsaved card can keep the name it was given.
    if (!path.isEmpty())
        SetTitle(QFileInfo(path).fileName());
}

void CQuindleDoc::SetModifiedFlag(bool modified)
{
    // Views and windows hear of real changes only; setting the same value again is silent.
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(m_modified);
}

void CQuindleDoc::SetSectionSize(int width, int height)
{
    m_sectionWidth = width;
    m_sectionHeight = height;
    // The extent has the margin on both sides and must follow the section size, which is why the
    // four values are set together.
    m_pageExtentWidth = width + 2 * kPageMargin;
    m_pageExtentHeight = height + 2 * kPageMargin;
}

CardRect CQuindleDoc::InnerBorderRect() const
{
    const CardRect page = PageRect();
    return CardRect(page.left + kInnerBorder, page.top + kInnerBorder, page.right - kInnerBorder,
                    page.bottom - kInnerBorder);
}

void CQuindleDoc::PrepareForDrawing()
{
    for (const ElementPtr& e : std::as_const(m_elements))
        e->PrepareForDrawing();
}

CardRect CQuindleDoc::PageRect() const
{
    // The page starts one margin in from the corner, so its right edge is margin + width and one
    // more margin remains up to the page extent.
    return CardRect(kPageMargin, kPageMargin, kPageMargin + m_sectionWidth, kPageMargin + m_sectionHeight);
}

FileOutcome CQuindleDoc::StartNewCard(const QString& templatePath, int foldType, int sheetWidth,
                                      int sheetHeight)
{
    m_foldType = 0;
    m_templatePath = templatePath;
    FileOutcome read;
    if (!m_templatePath.isEmpty()) {
        read = CardFile::Read(m_templatePath, *this);
        // A file that cannot be opened ends the start here, before the layout, the tool and the
        // views are touched.
        if (read.reason == FileOutcome::Reason::CannotOpen)
            return read;
        if (read.failed()) {
            // Half a template is no start for a card: it starts blank.
            ResetContent();
            m_templatePath.clear();
            return read;
        }
        // A card begun from a template counts as modified from the start.
        SetModifiedFlag(true);
    }
    // The layout follows the reading, so it is applied to the card as the template left it.
    CardLayout::ApplyCardLayout(*this, foldType, sheetWidth, sheetHeight);
    m_drawingTool = Kind::Pointer;
    UpdateAllViews();
    return read;
}

// Call this before changing the card, since it records the elements as they are now. They are
// cloned because later edits would otherwise alter the recorded ones too. With pictureMode,
// pictures are copied by FullClone instead of Clone.
void CQuindleDoc::PushUndoSnapshot(bool pictureMode)
{
    // A new step starts a new branch, so what was undone before can no longer be redone.
    for (auto& redo : m_redo)
        redo.clear();
    m_redoDepth = 0;
    shiftOlder(m_undo);
    // At full depth the count stays the same, as shiftOlder has just dropped the oldest entry.
    m_undoDepth = std::min(m_undoDepth + 1, kHistoryDepth);
    QList<ElementPtr>& snapshot = m_undo[0];
    snapshot.reserve(m_elements.size());
    for (const ElementPtr& e : m_elements) {
        const auto* picture = dynamic_cast<const CBtImage*>(e.get());
        if (pictureMode && picture)
            snapshot.append(picture->FullClone());
        else
            snapshot.append(e->Clone());
    }
}

void CQuindleDoc::Undo()
{
    if (!CanUndo())
        return;
    // The selection refers to elements of the list that is about to leave the card.
    ClearSelection();
    shiftOlder(m_redo);
    m_redoDepth = std::min(m_redoDepth + 1, kHistoryDepth);
    // The lists are moved, not cloned: the present one becomes the newest redo step before the
    // newest undo step takes its place. Slot 0 of the redo history has to be free by then, hence
    // the shift above.
    m_redo[0] = std::move(m_elements);
    m_elements = std::move(m_undo[0]);
    shiftNewer(m_undo);
    --m_undoDepth;
}

void CQuindleDoc::Redo()
{
    if (!CanRedo())
        return;
    ClearSelection();
    // The mirror of Undo. It fills the undo history directly, because PushUndoSnapshot would empty
    // the redo steps still to come.
    shiftOlder(m_undo);
    m_undoDepth = std::min(m_undoDepth + 1, kHistoryDepth);
    m_undo[0] = std::move(m_elements);
    m_elements = std::move(m_redo[0]);
    shiftNewer(m_redo);
    --m_redoDepth;
}

void CQuindleDoc::AddElement(const ElementPtr& element)
{
    m_elements.append(element);
}

void CQuindleDoc::AddElementAtBottom(const ElementPtr& element)
{
    // The front of the list is the bottom of the card, so the new element shifts the index of the
    // others by one.
    m_elements.prepend(element);
}

void CQuindleDoc::SetElements(QList<ElementPtr> elements)
{
    m_elements = std::move(elements);
    // Elements missing from the new list must leave the selection and the tracker too. Those found
    // in both lists stay selected.
    const auto gone = [this](const ElementPtr& e) { return !m_elements.contains(e); };
    m_selection.removeIf(gone);
    m_trackerElements.removeIf(gone);
}

void CQuindleDoc::MoveElement(qsizetype from, qsizetype to)
{
    // Both indexes must be valid, and to is the final place: moving 0 to 2 turns [a, b, c] into
    // [b, c, a].
    m_elements.move(from, to);
}

void CQuindleDoc::RemoveElement(const ElementPtr& element)
{
    m_elements.removeAll(element);
    m_selection.removeAll(element);
    m_trackerElements.removeAll(element);
}

void CQuindleDoc::Select(const ElementPtr& element)
{
    // The two lists run in opposite orders: selecting a, b, c gives the selection [c, b, a] and
    // the tracker [a, b, c]. There is no check for an element already selected, so selecting it
    // twice lists it twice.
    m_selection.prepend(element);
    m_trackerElements.append(element);
}

void CQuindleDoc::SetSelection(const QList<ElementPtr>& elements)
{
    ClearSelection();
    // Select puts elements in front, so walking backwards leaves m_selection in the order given.
    // The list passed in must not be m_selection itself, which was just cleared.
    for (auto it = elements.crbegin(); it != elements.crend(); ++it)
        Select(*it);
}

void CQuindleDoc::ClearSelection()
{
    m_selection.clear();
    m_trackerElements.clear();
}

void CQuindleDoc::ClearSelectionList()
{
    // The tracker keeps its elements, unlike in ClearSelection, so SelectTracked can bring the
    // selection back from them.
    m_selection.clear();
}

void CQuindleDoc::Track(const ElementPtr& element)
{
    m_trackerElements.append(element);
}

void CQuindleDoc::ClearTracker()
{
    m_trackerElements.clear();
}

void CQuindleDoc::SelectTracked()
{
    m_selection.clear();
    // Putting each one in front gives the same order as calling Select on them one by one.
    for (const ElementPtr& e : std::as_const(m_trackerElements))
        m_selection.prepend(e);
}

bool CQuindleDoc::HasBackgroundPicture() const
{
    return std::any_of(m_elements.cbegin(), m_elements.cend(), isBackground);
}

QString CQuindleDoc::SelectBackgroundText() const
{
    return HasBackgroundPicture() ? QStringLiteral("Change Background...")
                                  : QStringLiteral("Select Background...");
}

void CQuindleDoc::RemoveBackground()
{
    // The pictures are collected first because RemoveElement changes the list this loop walks.
    // Backgrounds of other sections stay.
    QList<ElementPtr> gone;
    for (const ElementPtr& e : m_elements) {
        if (isBackground(e) && e->m_section == m_currentSection)
            gone.append(e);
    }
    for (const ElementPtr& e : gone)
        RemoveElement(e);
    SetModifiedFlag(true);
    UpdateAllViews();
}

quint16 CQuindleDoc::ToolOfCommand(int id)
{
    for (const ToolCommand& c : kToolCommands) {
        if (c.id == id)
            return c.tool;
    }
    // Callers test the result as a condition, so 0 tells them the command is not a tool.
    return 0;
}

// True means the command was handled here; false leaves it to the caller. Choosing a tool does not
// ask the views to update.
bool CQuindleDoc::OnCommand(int id)
{
    if (const quint16 tool = ToolOfCommand(id)) {
        m_drawingTool = tool;
        return true;
    }
    if (id == Cmd::RemoveBackground) {
        RemoveBackground();
        return true;
    }
    return false;
}

bool CQuindleDoc::OnUpdateCommand(int id, State& state)
{
    // Tools get a check mark and nothing else: whether they are enabled stays as the caller set
    // it.
    if (const quint16 tool = ToolOfCommand(id)) {
        state.checkable = true;
        state.checked = m_drawingTool == tool;
        return true;
    }
    switch (id) {
    // Inserting a picture and choosing a background picture need a file
    // dialog, so the view's picture commands run them; the card answers
    // their check mark and text, and on its own (without a view) keeps them
    // off.
    case Cmd::InsertPicture:
        state.enabled = false;
        state.checkable = true;
        state.checked = m_drawingTool == Kind::Picture;
        return true;
    case Cmd::SelectBackground:
        state.enabled = false;
        state.text = SelectBackgroundText();
        return true;
    case Cmd::Background:
        state.enabled = false;
        return true;
    case Cmd::RemoveBackground:
        state.enabled = HasBackgroundPicture();
        // The text is set just when there is a background to remove; otherwise the caller's text
        // stays.
        if (state.enabled)
            state.text = QStringLiteral("Remove Background");
        return true;
    default:
        break;
    }
    const int selected = SelectedCount();
    for (const EditCommand& c : kEditCommands) {
        if (c.id != id)
            continue;
        switch (c.needs) {
        case Needs::Always:
            state.enabled = true;
            break;
        case Needs::Undo:
            state.enabled = CanUndo();
            break;
        case Needs::Redo:
            state.enabled = CanRedo();
            break;
        case Needs::AnySelected:
            state.enabled = selected >= 1;
            break;
        case Needs::OneSelected:
            state.enabled = selected == 1;
            break;
        case Needs::TwoSelected:
            state.enabled = selected >= 2;
            break;
        case Needs::AnyElement:
            state.enabled = !m_elements.isEmpty();
            break;
        }
        return true;
    }
    // An unknown command leaves state untouched.
    return false;
}

void CQuindleDoc::UpdateAllViews(const CElement* hint)
{
    // The card keeps no list of views; whoever is connected to the signal redraws.
    Q_EMIT viewsUpdateRequested(hint);
}

// Empties the card and its history and restores the default measures. Title, path, template path
// and modified flag are left alone, so a caller such as StartNewCard deals with those itself.
void CQuindleDoc::ResetContent()
{
    ClearSelection();
    m_elements.clear();
    for (auto& u : m_undo)
        u.clear();
    for (auto& r : m_redo)
        r.clear();
    // The counts are reset together with the lists, as they tell how many history slots are
    // filled.
    m_undoDepth = 0;
    m_redoDepth = 0;
    m_background.fill(0xFFFFFFFF);
    m_currentSection = 1;
    m_drawingTool = Kind::Pointer;
    m_foldType = 0;
    // Going through SetSectionSize brings the page extent back to its default as well.
    SetSectionSize(kDefaultSectionWidth, kDefaultSectionHeight);
}
