#pragma once

#include "platform/Prompt.h"

#include <QMessageBox>

// The program's message boxes: every Prompt question as a QMessageBox with
// the program's caption, over the active window.
class WidgetPrompt : public Prompt
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon) override;

    // The box a question makes, not yet shown (tests look at it).
    static QMessageBox* CreateBox(const QString& text, Buttons buttons, Icon icon, QWidget* parent);
    static Answer AnswerOf(int standardButton);
};
