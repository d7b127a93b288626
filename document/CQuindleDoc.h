#pragma once

#include "elements/CElement.h"
#include "platform/CommandTarget.h"
#include "platform/FileOutcome.h"

#include <QList>
#include <QObject>
#include <QRgb>
#include <QString>
#include <array>

// The card: one open card file, or an unsaved new card. It owns every
// element of every section in one list in drawing order (the head is drawn
// first, at the bottom), the selection, the undo and redo history, the
// layout (section size and fold type), one background colour per section,
// the section being edited and the drawing tool the next drag creates.
//
// Elements are shared: the element list, the selection, the tracker and the
// undo snapshots may all refer to one element, which lives as long as any of
// them does.
class CQuindleDoc : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    static constexpr int kHistoryDepth = 5;
    static constexpr int kSectionCount = 4;
    static constexpr int kDefaultSectionWidth = 425;
    static constexpr int kDefaultSectionHeight = 550;
    // The page of a section starts this far right of and below the origin,
    // and the drawing area ends as far beyond it.
    static constexpr int kPageMargin = 50;
    // The dotted inner border lies this far inside the page's edges: what
    // printers can be trusted to print.
    static constexpr int kInnerBorder = 35;

    explicit CQuindleDoc(QObject* parent = nullptr);
    ~CQuindleDoc() override;

    // --- the document as a file
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    QString PathName() const { return m_pathName; }
    // Sets the path and takes the title from its file name (empty: untitled).
    void SetPathName(const QString& path);
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    // --- layout
    int SectionWidth() const { return m_sectionWidth; }
    int SectionHeight() const { return m_sectionHeight; }
    int PageExtentWidth() const { return m_pageExtentWidth; }
    int PageExtentHeight() const { return m_pageExtentHeight; }
    // Sets the section size; the page extents follow (size + 100).
    void SetSectionSize(int width, int height);
    int FoldType() const { return m_foldType; }
    void SetFoldType(int foldType) { m_foldType = foldType; }
    // The page of a section: (50, 50) to (50 + width, 50 + height).
    CardRect PageRect() const;
    // The page shrunk by the inner border on every side.
    CardRect InnerBorderRect() const;

    // --- the new-card step
    // Puts the new-card dialog's choice on this fresh card: reads the
    // template file named (its full path; empty for a blank card),
    // which marks the card modified, fits the card to the fold type and sheet
    // (card units), and goes back to the pointer tool. Returns what came of
    // reading the template (CardFile::Read; Done for a blank card), for the
    // caller to tell: a template that is damaged (Damaged) or cannot be
    // opened (CannotOpen) leaves a blank card of the default layout, not
    // modified.
    FileOutcome StartNewCard(const QString& templatePath, int foldType, int sheetWidth, int sheetHeight);

    // --- undo history
    // Called by every editing command before it changes the card: copies the
    // element list into the newest undo snapshot (the oldest falls off) and
    // empties the redo history. In picture mode pictures are copied pixel for
    // pixel, so a picture tool's change can be undone.
    void PushUndoSnapshot(bool pictureMode = false);
    // Moves the element list into the redo history and the newest snapshot
    // back onto the card. Empties the selection and the tracker first.
    void Undo();
    void Redo();
    // A snapshot of an empty card is a real step back too (undoing the first
    // element drawn on a blank card), so the history counts its snapshots
    // rather than looking for empty lists.
    bool CanUndo() const { return m_undoDepth > 0; }
    bool CanRedo() const { return m_redoDepth > 0; }
    int UndoDepth() const { return m_undoDepth; }
    int RedoDepth() const { return m_redoDepth; }
    const QList<ElementPtr>& UndoSnapshot(int i) const { return m_undo[i]; }
    const QList<ElementPtr>& RedoSnapshot(int i) const { return m_redo[i]; }

    // --- the element list: every element of every section in drawing order,
    // the head drawn first (at the bottom). The card's edits (CardEditing)
    // and the card's own operations below are its only writers.
    const QList<ElementPtr>& Elements() const { return m_elements; }
    // Puts an element on top of everything: the tail of the list.
    void AddElement(const ElementPtr& element);
    // Puts an element under everything: the head (background pictures).
    void AddElementAtBottom(const ElementPtr& element);
    // Replaces the whole list (a card read in, a layout built); the selection
    // and the tracker keep only what is still on the card.
    void SetElements(QList<ElementPtr> elements);
    // Moves the element at index `from` to index `to` of the drawing order.
    void MoveElement(qsizetype from, qsizetype to);
    // Takes `element` out of the element list, the selection and the tracker
    // (it lives on while the undo history refers to it).
    void RemoveElement(const ElementPtr& element);

    // --- selection: the selected elements of the current section, the one
    // selected last first; and the tracker's elements, the same in the order
    // they were added, whose handles the view draws.
    const QList<ElementPtr>& Selection() const { return m_selection; }
    const QList<ElementPtr>& TrackerElements() const { return m_trackerElements; }
    int SelectedCount() const { return int(m_selection.size()); }
    // The first selected element (the one selected last), or none.
    ElementPtr FirstSelected() const { return m_selection.isEmpty() ? nullptr : m_selection.first(); }
    // Adds an element to the selection (at its head) and to the tracker.
    void Select(const ElementPtr& element);
    // Exactly these elements selected, the first of the list first.
    void SetSelection(const QList<ElementPtr>& elements);
    // Empties the selection list and the tracker.
    void ClearSelection();
    // Empties the selection list alone: the tracker keeps its handles until
    // the next press replaces them.
    void ClearSelectionList();
    // The tracker's side: an element added (also when it is there already),
    // all removed, and the selection made from what it holds (the element
    // added last first).
    void Track(const ElementPtr& element);
    void ClearTracker();
    void SelectTracked();

    // --- background pictures
    // True when any section has a background picture.
    bool HasBackgroundPicture() const;
    // The Edit menu's text for choosing a background picture.
    QString SelectBackgroundText() const;
    // Removes the background picture of the current section, then marks the
    // card modified and updates all views (also when there was none).
    void RemoveBackground();

    // --- commands
    // The document runs the drawing-tool commands (each sets the drawing
    // tool) and Remove Background. It also answers the state of the edit
    // commands the view runs (enabled by the selection, the element list and
    // the history), of the background commands' texts and of the tools' check
    // marks.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;
    // The drawing tool a tool command selects; 0 for other commands.
    static quint16 ToolOfCommand(int id);

    // Brings every element's fields that drawing follows up to date (see
    // CElement::PrepareForDrawing). The view, printing and the exports run it
    // before they draw the card, which they then only read.
    void PrepareForDrawing();

    // Redraws every view of the card; `hint` names the one element that
    // changed, when only one did.
    void UpdateAllViews(const CElement* hint = nullptr);

    // Empties the card: no elements, no history, the default layout and white
    // sections. Title, path, template path and the modified flag stay (the
    // new-card step names the template before it reads it in).
    void ResetContent();

    // --- the card's data, used directly by the view, the panel, printing and
    // the file format
    QString m_attachmentPath;
    QString m_templatePath;
    quint16 m_drawingTool = Kind::Pointer;
    std::array<QRgb, kSectionCount> m_background{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    int m_currentSection = 1;

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    void viewsUpdateRequested(const CElement* hint);

private:
    QList<ElementPtr> m_elements;        // drawing order, all sections
    QList<ElementPtr> m_selection;       // selected elements of the current section
    QList<ElementPtr> m_trackerElements; // what the selection tracker shows, in the order added
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
    int m_sectionWidth = kDefaultSectionWidth;
    int m_sectionHeight = kDefaultSectionHeight;
    int m_pageExtentWidth = kDefaultSectionWidth + 2 * kPageMargin;
    int m_pageExtentHeight = kDefaultSectionHeight + 2 * kPageMargin;
    int m_foldType = 0;
    std::array<QList<ElementPtr>, kHistoryDepth> m_undo;
    std::array<QList<ElementPtr>, kHistoryDepth> m_redo;
    int m_undoDepth = 0;
    int m_redoDepth = 0;
};
