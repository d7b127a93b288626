#pragma once

#include <QDialog>
#include <QRect>
#include <QStringList>

class CLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Spell Checker": one word the dictionary does not know, the text it stands
// in and the dictionary's suggestions. The user ignores the word, takes a
// suggestion, adds the word to the dictionary or stops the whole check.
class CSpellCheckDlg : public QDialog
{
    Q_OBJECT

public:
    // What Result() holds after "Cancel Spell Check" (also Escape and the close box).
    inline static const QString kCancelResult = QStringLiteral("Cancel_Spell_Chk");
    inline static const QString kNoSuggestionsText = QStringLiteral("No spelling suggestions found!");
    inline static const QString kSelectSuggestionText = QStringLiteral("Please select a suggestion!");

    explicit CSpellCheckDlg(QWidget* parent = nullptr);

    // The questioned word and the whole text; empties the suggestions and the
    // result. A capitalised word the dictionary does not know is most likely
    // a name ("Zoë"): Enter then ignores it and no suggestion is chosen for
    // the user; for other words the dictionary's first suggestion is chosen
    // and Enter takes it.
    void SetWord(const QString& word, const QString& text);
    // In the dictionary's order, its best first; ignored once
    // CardSpellCheck::kMostSuggestions are held.
    void AddSuggestion(const QString& suggestion);
    // Where the word's text stands on the screen (global pixels): the dialog
    // opens beside it. Without one it opens where the window system puts it.
    void SetWordPlace(const QRect& onScreen) { m_wordPlace = onScreen; }

    static bool LooksLikeName(const QString& word);

    // Empty: leave the word; kCancelResult: stop the check; else the replacement.
    QString Result() const { return m_result; }
    // "Add to Dictionary" was chosen (the result is then empty).
    bool AddToDictionary() const { return m_learn; }

    // Where a dialog of `size` stands on `screen` beside `word`: right of
    // it, else left, below or above, whichever side first holds it whole
    // and clear of the word; failing all, the side with the most room. Always
    // within the screen.
    static QPoint Placement(const QRect& screen, QSize size, const QRect& word);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void markWord();
    void useSelected();
    void finish(const QString& result, bool learn);

    QString m_word;
    QStringList m_suggestions;
    QString m_result;
    bool m_learn = false;
    QPlainTextEdit* m_text = nullptr;
    CLabel* m_wordLabel = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ignore = nullptr;
    QPushButton* m_use = nullptr;
    QRect m_wordPlace;
};
