#pragma once

#include <QSyntaxHighlighter>

class QTextEdit;

// Underlines the words the dictionary does not know with the red wavy line
// in a text editor, as the user types. The word being typed is left alone
// until the caret leaves it.
class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SpellingHighlighter(QTextEdit* editor);

    // The underlined word at document position `position` (on it or just
    // after it): false when there is none there.
    bool MarkedWordAt(int position, int* start, int* length, QString* word) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    void caretMoved();
    void textChanged(int position, int added);
    // Our own reformatting reports changes of the document too; they are no typing.
    template <class F> void reformat(F&& f)
    {
        m_reformatting = true;
        f();
        m_reformatting = false;
    }

    QTextEdit* m_editor;
    int m_typingAt = -1;   // document position just after the last typed text
    int m_caretBlock = -1; // the block the caret was in
    bool m_reformatting = false;
};
