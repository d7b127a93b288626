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
        QStringList choices = {}; // a question with named choices (its buttons then say Ok)
        QImage picture = {};
    };

    RecordingPrompt();
    ~RecordingPrompt() override;

    Answer show(const QString& text, Buttons buttons, Icon icon) override;
    int choose(const Choice& question) override;

    // The next questions get these answers, in order; once the script runs out
    // a question gets its first button (Ok or Yes).
    void answerNext(Answer a) { m_script.push_back(a); }
    // The same for the questions with named choices: the next takes the
    // choice of this name (the way out, the last, when it has none of it).
    void chooseNext(const QString& choice) { m_choices.push_back(choice); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    std::deque<Answer> m_script;
    std::deque<QString> m_choices;
    Prompt* m_previous = nullptr;
};
