/*
 * Takes a text element through its typing, from the first fill to the report of the result.
 * Start() loads the text and takes the keyboard. Esc and Tab merely move the focus, so they end
 * the editing by the same path as a click elsewhere: focusOutEvent(). The highlighter marks the
 * words, and SpellingMenu() asks it which marked word lies under the mouse.
 */
#include "view/CEditText.h"

#include "view/SpellingHighlighter.h"
#include "view/TypingSpellChecker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

CEditText::CEditText(QWidget* parent, QWidget* returnFocus) : QTextEdit(parent), m_returnFocus(returnFocus)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // No edit menu of its own; an underlined word offers its spellings (a
    // menu's popup does not end the editing).
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        if (const std::unique_ptr<QMenu> menu = SpellingMenu(pos))
            menu->exec(viewport()->mapToGlobal(pos));
    });
    // Words the dictionary does not know get the red wavy line as they are typed.
    if (TypingSpellChecker::Enabled())
        m_spelling = new SpellingHighlighter(this);
}

// The caller owns the menu. Without a highlighter there are no marked words, so the answer is
// nullptr everywhere.
std::unique_ptr<QMenu> CEditText::SpellingMenu(QPoint pos)
{
    constexpr int kMostSpellings = 6;
    int start = 0, length = 0;
    QString word;
    if (!m_spelling || !m_spelling->MarkedWordAt(cursorForPosition(pos).position(), &start, &length, &word))
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    const QStringList spellings = TypingSpellChecker::Instance().Suggestions(word, kMostSpellings);
    for (const QString& spelling : spellings) {
        // The word is kept as numbers: with start 4 and length 3 the anchor goes to 4 and the
        // caret to 7, and insertText() replaces characters 4 to 6.
        connect(menu->addAction(spelling), &QAction::triggered, this, [this, start, length, spelling] {
            QTextCursor replace(document());
            replace.setPosition(start);
            replace.setPosition(start + length, QTextCursor::KeepAnchor);
            replace.insertText(spelling);
            setTextCursor(replace);
        });
    }
    if (spellings.isEmpty())
        menu->addAction(QStringLiteral("No spelling suggestions found!"))->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Add to Dictionary")), &QAction::triggered, this,
            [word] { TypingSpellChecker::Instance().Learn(word); });
    return menu;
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
    // Merging sets the alignment alone and leaves the paragraphs' other properties as they are.
    all.mergeBlockFormat(block);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    ensureCursorVisible();
}

void CEditText::keyPressEvent(QKeyEvent* event)
{
    // Handled before QTextEdit sees them, so Tab never types a tab character.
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
    // The flag is set before hide() and finished(), so a second loss of focus while they run
    // reports nothing.
    if (m_ended || event->reason() == Qt::PopupFocusReason)
        return;
    m_ended = true;
    hide();
    Q_EMIT finished(toPlainText());
    // Deletion waits for the event loop, as this handler still runs inside the editor.
    deleteLater();
}
