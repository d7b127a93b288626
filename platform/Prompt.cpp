/*
 * One process-wide pointer decides who answers. The message, tell and ask calls all end in
 * current(), which falls back to a console prompt while that pointer is null.
 */
#include "platform/Prompt.h"

#include <cstdio>

namespace {
ConsolePrompt& consolePrompt()
{
    static ConsolePrompt prompt;
    return prompt;
}
Prompt*& installed()
{
    static Prompt* prompt = nullptr;
    return prompt;
}
} // namespace

Prompt& Prompt::current()
{
    return installed() ? *installed() : consolePrompt();
}

// The pointer is kept as given, so a prompt must be replaced or reset here before it is destroyed.
void Prompt::install(Prompt* prompt)
{
    installed() = prompt;
}

void Prompt::message(const QString& text, Icon icon)
{
    current().show(text, Buttons::Ok, icon);
}

void Prompt::tell(const QList<Message>& messages)
{
    for (const Message& m : messages)
        message(m.text, m.icon);
}

Prompt::Answer Prompt::ask(const QString& text, Buttons buttons, Icon icon)
{
    return current().show(text, buttons, icon);
}

int Prompt::ask(const Choice& question)
{
    return current().choose(question);
}

Prompt::Answer ConsolePrompt::show(const QString& text, Buttons buttons, Icon icon)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        // Nothing is read from the user, so a question that offers Cancel goes ahead as if OK were
        // pressed.
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return m_yesNo;
    }
    return Answer::Ok;
}

int ConsolePrompt::choose(const Choice& question)
{
    std::fprintf(stderr, "%s\n", question.text.toLocal8Bit().constData());
    return 0;
}
