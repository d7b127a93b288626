#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Every question or message the program puts to the user goes through the
// installed Prompt. The core never shows a window itself: the application
// installs the message-box implementation, the command line one that writes
// to standard error, and tests a recording one that answers from a script.
class Prompt
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Error,
        Question
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    // A message as data: what whoever writes or reads files gives the
    // window to show (it shows nothing itself).
    struct Message
    {
        QString text;
        Icon icon = Icon::Warning;
    };

    // A question whose buttons say what each does ("Print", "Preview",
    // "Cancel") where Yes and No would leave the user guessing.
    struct Choice
    {
        QString text;
        QStringList choices; // the buttons, in order: the first is the default, the last the way out
        Icon icon = Icon::Question;
        QImage picture = {}; // shown in place of the icon when there is one
    };

    virtual ~Prompt() = default;

    // Shows `text` and returns the button the user chose.
    virtual Answer show(const QString& text, Buttons buttons, Icon icon) = 0;
    // Shows the question and returns the index of the choice taken (Escape
    // and the close box take the last).
    virtual int choose(const Choice& question) = 0;

    // The installed prompt (a console prompt until something else is installed).
    static Prompt& current();
    // Installs `prompt` (not owned; nullptr goes back to the console prompt).
    static void install(Prompt* prompt);

    // A message with an OK button.
    static void message(const QString& text, Icon icon = Icon::Warning);
    // Each of `messages` with an OK button, in order.
    static void tell(const QList<Message>& messages);
    // A question; returns the answer.
    static Answer ask(const QString& text, Buttons buttons, Icon icon = Icon::Question);
    static int ask(const Choice& question);
};

// Shows messages on standard error and gives each question its first, positive
// answer except for overwrite-style Yes/No questions, which it answers with
// `yesNoAnswer` (No unless changed). Used by the command line.
class ConsolePrompt : public Prompt
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon) override;
    int choose(const Choice& question) override;
    void setYesNoAnswer(Answer a) { m_yesNo = a; }

private:
    Answer m_yesNo = Answer::No;
};
