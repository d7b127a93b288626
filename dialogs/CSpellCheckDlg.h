#pragma once

#include <QDialog>
#include <QStringList>

class CLabel;
class QListWidget;
class QPlainTextEdit;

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

    // The questioned word and the whole text; empties the suggestions and the result.
    void SetWord(const QString& word, const QString& text);
    // Ignored once CardSpellCheck::kMostSuggestions are held.
    void AddSuggestion(const QString& suggestion);

    // Empty: leave the word; kCancelResult: stop the check; else the replacement.
    QString Result() const { return m_result; }
    // "Add to Dictionary" was chosen (the result is then empty).
    bool AddToDictionary() const { return m_learn; }

    // Where a dialog of `size` stands on `screen`: its top-left corner 420
    // pixels left of the right edge and 460 above the bottom, where both leave
    // a positive position (else where it is), moved in as far as it takes to
    // show it whole.
    static QPoint Placement(const QRect& screen, QPoint current, QSize size);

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
};
