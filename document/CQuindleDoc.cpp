#include "document/CQuindleDoc.h"

#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"

#include <QFileInfo>

namespace {

template <class History> void shiftOlder(History& history)
{
    for (int i = int(history.size()) - 1; i > 0; --i)
        history[i] = std::move(history[i - 1]);
    history[0].clear();
}

template <class History> void shiftNewer(History& history)
{
    for (int i = 0; i + 1 < int(history.size()); ++i)
        history[i] = std::move(history[i + 1]);
    history.back().clear();
}

bool isBackground(const ElementPtr& e)
{
    return e && e->m_kind == Kind::Background;
}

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
    if (!path.isEmpty())
        SetTitle(QFileInfo(path).fileName());
}

void CQuindleDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(m_modified);
}

void CQuindleDoc::SetSectionSize(int width, int height)
{
    m_sectionWidth = width;
    m_sectionHeight = height;
    m_pageExtentWidth = width + 2 * kPageMargin;
    m_pageExtentHeight = height + 2 * kPageMargin;
}

CardRect CQuindleDoc::PageRect() const
{
    return CardRect(kPageMargin, kPageMargin, kPageMargin + m_sectionWidth, kPageMargin + m_sectionHeight);
}

void CQuindleDoc::PushUndoSnapshot(bool pictureMode)
{
    for (auto& redo : m_redo)
        redo.clear();
    m_redoDepth = 0;
    shiftOlder(m_undo);
    m_undoDepth = std::min(m_undoDepth + 1, kHistoryDepth);
    QList<ElementPtr>& snapshot = m_undo[0];
    snapshot.reserve(m_elements.size());
    for (const ElementPtr& e : m_elements) {
        if (pictureMode && e->m_kind == Kind::Picture)
            snapshot.append(static_cast<const CBtImage&>(*e).FullClone());
        else
            snapshot.append(e->Clone());
    }
}

void CQuindleDoc::Undo()
{
    if (!CanUndo())
        return;
    ClearSelection();
    shiftOlder(m_redo);
    m_redoDepth = std::min(m_redoDepth + 1, kHistoryDepth);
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
    shiftOlder(m_undo);
    m_undoDepth = std::min(m_undoDepth + 1, kHistoryDepth);
    m_undo[0] = std::move(m_elements);
    m_elements = std::move(m_redo[0]);
    shiftNewer(m_redo);
    --m_redoDepth;
}

void CQuindleDoc::ClearSelection()
{
    m_selection.clear();
    m_trackerElements.clear();
}

void CQuindleDoc::RemoveElement(const ElementPtr& element)
{
    m_elements.removeAll(element);
    m_selection.removeAll(element);
    m_trackerElements.removeAll(element);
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

void CQuindleDoc::UpdateAllViews(const CElement* hint)
{
    Q_EMIT viewsUpdateRequested(hint);
}

void CQuindleDoc::ResetContent()
{
    ClearSelection();
    m_elements.clear();
    for (auto& u : m_undo)
        u.clear();
    for (auto& r : m_redo)
        r.clear();
    m_undoDepth = 0;
    m_redoDepth = 0;
    m_background.fill(0xFFFFFFFF);
    m_currentSection = 1;
    m_drawingTool = Kind::Pointer;
    m_foldType = 0;
    m_templatePath.clear();
    SetSectionSize(kDefaultSectionWidth, kDefaultSectionHeight);
}
