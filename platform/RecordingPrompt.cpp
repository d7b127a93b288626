/*
 * Takes the place of the installed prompt from construction to destruction, noting what it is
 * shown in m_shown and answering from two separate queues, one for buttons and one for named
 * choices.
 */
#include "platform/RecordingPrompt.h"

#include <QStringList>

// The previous prompt is fetched before install replaces it; nested recorders have to end in
// reverse order.
RecordingPrompt::RecordingPrompt() : m_previous(&Prompt::current())
{
    Prompt::install(this);
}

RecordingPrompt::~RecordingPrompt()
{
    Prompt::install(m_previous);
}

Prompt::Answer RecordingPrompt::show(const QString& text, Buttons buttons, Icon icon)
{
    m_shown.append({text, buttons, icon});
    // Plain messages arrive here too, and each uses up a scripted answer.
    if (!m_script.empty()) {
        const Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

int RecordingPrompt::choose(const Choice& question)
{
    m_shown.append({question.text, Buttons::Ok, question.icon, question.choices, question.picture});
    if (m_choices.empty())
        return 0;
    const QString choice = m_choices.front();
    m_choices.pop_front();
    const int index = int(question.choices.indexOf(choice));
    return index >= 0 ? index : int(question.choices.size()) - 1;
}

QStringList RecordingPrompt::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}
