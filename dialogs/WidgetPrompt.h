#pragma once

#include "platform/Prompt.h"

#include <QMessageBox>

// The program's message boxes: every Prompt question as a QMessageBox with
// the program's caption, over the active window.
class WidgetPrompt : public Prompt
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon) override;
    int choose(const Choice& question) override;

    // The box a question makes, not yet shown (tests look at it).
    static QMessageBox* CreateBox(const QString& text, Buttons buttons, Icon icon, QWidget* parent);
    static Answer AnswerOf(int standardButton);
    // The box of a question with named choices, not yet shown: one button
    // a choice, in order, whose objectName is the choice's index; the first
    // is the default, the last the way out.
    static QMessageBox* CreateChoiceBox(const Choice& question, QWidget* parent);
    // The index of the choice the box was answered with.
    static int ChoiceOf(const QMessageBox& box);
};
