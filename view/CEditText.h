#pragma once

#include <QPointer>
#include <QTextEdit>
#include <memory>

class QMenu;
class SpellingHighlighter;

// The small editor laid over a text element when it is double-clicked, so
// the text can be typed in place. It takes the keyboard, starts with all its
// text selected, and ends when it loses the keyboard (Esc and Tab hand the
// keyboard back to the page): it then reports its text once through
// finished() and goes away. There is no cancel.
class CEditText : public QTextEdit
{
    Q_OBJECT

public:
    // `returnFocus` gets the keyboard back on Esc and Tab (the view).
    CEditText(QWidget* parent, QWidget* returnFocus);

    // Shows the editor with its text selected and the caret in view.
    void Start(const QString& text);

    // Marks misspelt words (nullptr when checking while typing is off).
    SpellingHighlighter* Spelling() const { return m_spelling; }

    // The menu of an underlined word at `pos` (viewport pixels): the
    // dictionary's spellings, which replace the word, and "Add to
    // Dictionary". nullptr where no word is underlined.
    std::unique_ptr<QMenu> SpellingMenu(QPoint pos);

Q_SIGNALS:
    void finished(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<QWidget> m_returnFocus;
    bool m_ended = false;
    SpellingHighlighter* m_spelling = nullptr;
};
