#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <deque>

// A Prompt for tests: records every text shown and answers from a script.
// Installs itself while it lives.
class RecordingPrompt : public Prompt
{
public:
    struct Shown
    {
        QString text;
        Buttons buttons;
        Icon icon;
    };

    RecordingPrompt();
    ~RecordingPrompt() override;

    Answer show(const QString& text, Buttons buttons, Icon icon) override;

    // The next questions get these answers, in order; once the script runs out
    // a question gets its first button (Ok or Yes).
    void answerNext(Answer a) { m_script.push_back(a); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    std::deque<Answer> m_script;
    Prompt* m_previous = nullptr;
};
