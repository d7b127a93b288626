#include "document/CardEdit.h"

#include "document/CQuindleDoc.h"

#include <QtGlobal>
#include <exception>

CardEdit::CardEdit(CQuindleDoc& doc, Undo undo, Mark mark) : m_doc(doc), m_mark(mark)
{
    if (undo != Undo::None)
        m_doc.PushUndoSnapshot(undo == Undo::PictureSnapshot);
}

CardEdit::~CardEdit()
{
    if (m_committed)
        return;
    // Nothing may leave a destructor; a view that fails to redraw now
    // redraws at its next paint.
    try {
        Commit();
    } catch (const std::exception& e) {
        qWarning("The card's views could not be brought up to date: %s", e.what());
    } catch (...) {
        qWarning("The card's views could not be brought up to date");
    }
}

void CardEdit::Commit()
{
    if (m_committed)
        return;
    m_committed = true;
    if (m_mark == Mark::Modified)
        m_doc.SetModifiedFlag(true);
    m_doc.UpdateAllViews(m_hint);
}
