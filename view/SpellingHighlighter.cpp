/*
 * Underlines misspelled words in a text editor while leaving alone the word being typed. A text
 * change records where the typing ended in m_typingAt, highlightBlock skips the word at that
 * position, and caretMoved clears it and formats the block again once the caret goes elsewhere.
 * MarkedWordAt does not read the underlines but checks the word afresh.
 */
#include "view/SpellingHighlighter.h"

#include "document/SpellingWords.h"
#include "view/TypingSpellChecker.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

SpellingHighlighter::SpellingHighlighter(QTextEdit* editor)
    : QSyntaxHighlighter(editor->document()), m_editor(editor)
{
    TypingSpellChecker& checker = TypingSpellChecker::Instance();
    // Blocks highlighted before the checker was ready got no marks, so the whole document is gone
    // through again.
    connect(&checker, &TypingSpellChecker::ready, this, [this] { reformat([this] { rehighlight(); }); });
    connect(editor->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { textChanged(position, added); });
    connect(editor, &QTextEdit::cursorPositionChanged, this, &SpellingHighlighter::caretMoved);
}

void SpellingHighlighter::textChanged(int position, int added)
{
    // Typing one letter at position 4 gives 5, just where the caret then stands; a pure deletion
    // gives the position of the cut.
    if (!m_reformatting)
        m_typingAt = position + added;
}

void SpellingHighlighter::caretMoved()
{
    const QTextCursor caret = m_editor->textCursor();
    const int block = caret.blockNumber();
    // The caret left the text just typed (or selects text): that word is finished now.
    if (m_typingAt >= 0 && (caret.position() != m_typingAt || caret.hasSelection())) {
        const QTextBlock typed = document()->findBlock(m_typingAt);
        // Cleared before the block is formatted again, or highlightBlock would still skip the
        // finished word.
        m_typingAt = -1;
        if (typed.isValid())
            reformat([&] { rehighlightBlock(typed); });
    }
    if (block != m_caretBlock && m_caretBlock >= 0) {
        const QTextBlock left = document()->findBlockByNumber(m_caretBlock);
        // The block may have gone with deleted text, so its number can point to nothing.
        if (left.isValid())
            reformat([&] { rehighlightBlock(left); });
    }
    m_caretBlock = block;
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    TypingSpellChecker& checker = TypingSpellChecker::Instance();
    if (!checker.IsReady())
        return;
    const int blockStart = currentBlock().position();
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    for (const SpellingWords::Word& w : SpellingWords::Words(text)) {
        if (w.length == 0)
            continue;
        const int start = blockStart + int(w.start);
        // Both ends count: a word of length 4 at 10 is skipped for 10 to 14, since typing at its
        // end leaves 14.
        if (m_typingAt >= start && m_typingAt <= start + int(w.length))
            continue;
        if (!checker.Accepts(w.text))
            setFormat(int(w.start), int(w.length), wrong);
    }
}

// The three outputs are written only when the result is true. The first word touching the position
// decides, and an accepted one ends the search.
bool SpellingHighlighter::MarkedWordAt(int position, int* start, int* length, QString* word) const
{
    TypingSpellChecker& checker = TypingSpellChecker::Instance();
    const QTextBlock block = document()->findBlock(position);
    if (!checker.IsReady() || !block.isValid())
        return false;
    for (const SpellingWords::Word& w : SpellingWords::Words(block.text())) {
        const int at = block.position() + int(w.start);
        if (w.length == 0 || position < at || position > at + int(w.length))
            continue;
        if (checker.Accepts(w.text))
            return false;
        *start = at;
        *length = int(w.length);
        *word = w.text;
        return true;
    }
    return false;
}
