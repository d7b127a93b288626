/*
 * Handles the spell check command by running CardSpellCheck over the card and putting its
 * questions to the user. Run passes CardSpellCheck a callback; for a questioned word, ask fills a
 * fresh dialog, runs it through m_runDialog and turns the state it is left in into an Answer.
 * onScreen works out where the word's element shows, so that the dialog can be told the place.
 * Words learned on the way are noted in Run and reach the typing checker once the check has ended.
 */
#include "commands/SpellCheckCommand.h"

#include "dialogs/CSpellCheckDlg.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/CQuindleView.h"
#include "view/TypingSpellChecker.h"

#include <QRect>
#include <QWidget>

SpellCheckCommand::SpellCheckCommand(CQuindleDoc& doc, CQuindleView* view)
    : QObject(view), m_doc(doc), m_view(view), m_runDialog([](CSpellCheckDlg& d) { return d.exec(); })
{
}

bool SpellCheckCommand::OnUpdateCommand(int id, State& state)
{
    if (id != Cmd::CheckSpelling)
        return false;
    state.enabled = true;
    return true;
}

bool SpellCheckCommand::OnCommand(int id)
{
    if (id != Cmd::CheckSpelling)
        return false;
    RunGuarded([this] { Run(); });
    return true;
}

CardSpellCheck::Outcome SpellCheckCommand::Run()
{
    // Once set this stays set, so one reload at the end covers several learned words, and a later
    // Cancel does not lose it.
    bool learned = false;
    const CardSpellCheck::Outcome outcome =
        CardSpellCheck::Run(m_doc, [&](const CardSpellCheck::Question& q) {
            const CardSpellCheck::Answer answer = ask(q);
            learned = learned || answer.kind == CardSpellCheck::Answer::Learn;
            return answer;
        });
    // The text editor's marks take the learned words too.
    if (learned && TypingSpellChecker::Enabled())
        TypingSpellChecker::Instance().Reload();
    return outcome;
}

CardSpellCheck::Answer SpellCheckCommand::ask(const CardSpellCheck::Question& question)
{
    CSpellCheckDlg dialog(m_view);
    dialog.SetWord(question.word, question.text);
    for (const QString& s : question.suggestions)
        dialog.AddSuggestion(s);
    // Without an element the dialog gets no place at all.
    if (question.element)
        dialog.SetWordPlace(onScreen(*question.element));
    // The runner's return value is not used: the answer is read from the dialog itself.
    m_runDialog(dialog);
    using Answer = CardSpellCheck::Answer;
    // Learning is looked at first, so it wins over whatever Result holds.
    if (dialog.AddToDictionary())
        return {Answer::Learn, {}};
    const QString result = dialog.Result();
    if (result == CSpellCheckDlg::kCancelResult)
        return {Answer::Cancel, {}};
    // An empty result leaves the word as it is, so a word cannot be replaced by nothing.
    if (result.isEmpty())
        return {Answer::Leave, {}};
    return {Answer::Replace, result};
}

QRect SpellCheckCommand::onScreen(const CElement& element) const
{
    if (!m_view || element.m_section != m_doc.m_currentSection)
        return QRect();
    const CardRect bounds = element.DrawnBounds();
    const QPoint topLeft = m_view->CardToScreen(QPoint(bounds.left, bounds.top));
    const QPoint bottomRight = m_view->CardToScreen(QPoint(bounds.right, bounds.bottom));
    QWidget* viewport = m_view->viewport();
    // An element partly scrolled out keeps its visible part: corners (-20,10) and (50,40) become
    // (0,10) and (50,40).
    const QRect inView = QRect(topLeft, bottomRight).normalized() & viewport->rect();
    if (inView.isEmpty())
        return QRect();
    return QRect(viewport->mapToGlobal(inView.topLeft()), inView.size());
}
