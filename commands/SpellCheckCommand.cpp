#include "commands/SpellCheckCommand.h"

#include "dialogs/CSpellCheckDlg.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/TypingSpellChecker.h"

#include <QWidget>

SpellCheckCommand::SpellCheckCommand(CQuindleDoc& doc, QWidget* parent)
    : QObject(parent), m_doc(doc), m_parent(parent), m_runDialog([](CSpellCheckDlg& d) { return d.exec(); })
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
    CSpellCheckDlg dialog(m_parent);
    dialog.SetWord(question.word, question.text);
    for (const QString& s : question.suggestions)
        dialog.AddSuggestion(s);
    m_runDialog(dialog);
    using Answer = CardSpellCheck::Answer;
    if (dialog.AddToDictionary())
        return {Answer::Learn, {}};
    const QString result = dialog.Result();
    if (result == CSpellCheckDlg::kCancelResult)
        return {Answer::Cancel, {}};
    if (result.isEmpty())
        return {Answer::Leave, {}};
    return {Answer::Replace, result};
}
