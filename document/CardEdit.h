#pragma once

class CElement;
class CQuindleDoc;

// One edit of the card, as one transaction: the undo snapshot when it
// begins, then the change, then on Commit the modified mark and the redraw
// of every view of the card (which also brings the properties panel up to
// date). Every change of a card goes through one, so none can forget its
// undo step or its mark.
//
//     CardEdit edit(doc);
//     ... change the card ...
//     edit.Commit();
//
// An edit cut short by an error (an exception through its scope) still
// marks the card and redraws it: whatever was changed before the error is
// on the card, must be saved and shown, and can be undone.
class CardEdit
{
public:
    enum class Undo
    {
        Snapshot,        // an undo step, pictures shared with it
        PictureSnapshot, // an undo step that keeps every picture's pixels too
        None,            // no undo step (locking, a selection, the shadow of all)
    };
    enum class Mark
    {
        Modified,   // the card must be saved
        Unmodified, // the card's file would be the same (a selection, a lock)
    };

    explicit CardEdit(CQuindleDoc& doc, Undo undo = Undo::Snapshot, Mark mark = Mark::Modified);
    ~CardEdit();
    CardEdit(const CardEdit&) = delete;
    CardEdit& operator=(const CardEdit&) = delete;

    CQuindleDoc& Doc() const { return m_doc; }

    // Whether the edit marks the card, decided once the change is known
    // (typing a text that ends as it began changes nothing).
    void SetMark(Mark mark) { m_mark = mark; }
    // The one element that changed, when only one did: the views may redraw
    // less.
    void SetHint(const CElement* element) { m_hint = element; }

    // Marks the card (unless the edit says not to) and redraws every view.
    void Commit();

private:
    CQuindleDoc& m_doc;
    Mark m_mark;
    const CElement* m_hint = nullptr;
    bool m_committed = false;
};
