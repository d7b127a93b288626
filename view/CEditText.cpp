#include "view/CEditText.h"

#include "view/SpellingHighlighter.h"
#include "view/TypingSpellChecker.h"

#include <QFocusEvent>
#include <QKeyEvent>

CEditText::CEditText(QWidget* parent, QWidget* returnFocus) : QTextEdit(parent), m_returnFocus(returnFocus)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Its own menu would take the keyboard away and end the editing.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Words the dictionary does not know get the red wavy line as they are typed.
    if (TypingSpellChecker::Enabled())
        m_spelling = new SpellingHighlighter(this);
}

void CEditText::Start(const QString& text)
{
    const Qt::Alignment alignment = document()->defaultTextOption().alignment();
    setPlainText(text);
    // Each paragraph takes the editor's alignment.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    all.mergeBlockFormat(block);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    ensureCursorVisible();
}

void CEditText::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        if (m_returnFocus)
            m_returnFocus->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CEditText::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (m_ended || event->reason() == Qt::PopupFocusReason)
        return;
    m_ended = true;
    hide();
    Q_EMIT finished(toPlainText());
    deleteLater();
}
