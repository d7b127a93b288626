/*
 * Shows the program's questions as modal message boxes and translates the button pressed into the
 * caller's terms. Both show and choose build a box with a static Create function, run it over the
 * active window and decode the result with a second static function. Fixed button sets are decoded
 * from the value exec returns, named choices from the button that was clicked.
 */
#include "dialogs/WidgetPrompt.h"

#include "resources/StringTable.h"

#include <QApplication>
#include <QPushButton>
#include <memory>

namespace {

QMessageBox::Icon iconOf(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::None:
        return QMessageBox::NoIcon;
    case Prompt::Icon::Information:
        return QMessageBox::Information;
    case Prompt::Icon::Warning:
        return QMessageBox::Warning;
    case Prompt::Icon::Error:
        return QMessageBox::Critical;
    case Prompt::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The caller owns the box; show holds it in a unique_ptr so that it goes when the answer is known,
// even though it may have a parent.
QMessageBox* WidgetPrompt::CreateBox(const QString& text, Buttons buttons, Icon icon, QWidget* parent)
{
    auto* box = new QMessageBox(iconOf(icon), Strings::kAppTitle, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    }
    return box;
}

Prompt::Answer WidgetPrompt::AnswerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Esc or the close box: the box's way out.
        return Answer::Cancel;
    }
}

Prompt::Answer WidgetPrompt::show(const QString& text, Buttons buttons, Icon icon)
{
    std::unique_ptr<QMessageBox> box(CreateBox(text, buttons, icon, QApplication::activeWindow()));
    const int result = box->exec();
    Answer answer = AnswerOf(result);
    // Escape on a Yes/No box (it has no Cancel) means No; on an OK box, OK.
    if (answer == Answer::Cancel && buttons == Buttons::YesNo)
        answer = Answer::No;
    // An OK box has a single possible answer, so dismissing it counts as pressing the button.
    if (answer == Answer::Cancel && buttons == Buttons::Ok)
        answer = Answer::Ok;
    return answer;
}

QMessageBox* WidgetPrompt::CreateChoiceBox(const Choice& question, QWidget* parent)
{
    auto* box = new QMessageBox(iconOf(question.icon), Strings::kAppTitle, question.text,
                                QMessageBox::NoButton, parent);
    // A picture replaces the icon chosen above.
    if (!question.picture.isNull())
        box->setIconPixmap(QPixmap::fromImage(question.picture));
    // With three choices the indexes run from 0 to 2 and only button 2 gets the reject role. A
    // lone choice is first and last at once: it keeps the action role and serves as both default
    // and escape button.
    const int last = int(question.choices.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The roles keep the buttons in the order given on every desktop.
        QPushButton* button = box->addButton(
            question.choices[i], i == last && i > 0 ? QMessageBox::RejectRole : QMessageBox::ActionRole);
        // ChoiceOf reads the index back from this name, so the name must stay a plain number.
        button->setObjectName(QString::number(i));
        if (i == 0)
            box->setDefaultButton(button);
        if (i == last)
            box->setEscapeButton(button);
    }
    return box;
}

// Call this after exec and while the box still exists, since it reads the clicked button.
int WidgetPrompt::ChoiceOf(const QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    bool ok = false;
    const int index = box.clickedButton() ? box.clickedButton()->objectName().toInt(&ok) : -1;
    // Without a clicked button, or with a name that is not a number, the answer is the last
    // choice, the same one Esc gives.
    return ok ? index : int(buttons.size()) - 1;
}

int WidgetPrompt::choose(const Choice& question)
{
    std::unique_ptr<QMessageBox> box(CreateChoiceBox(question, QApplication::activeWindow()));
    box->exec();
    // What exec returns for custom buttons does not identify the choice, so its result is ignored
    // above and the box is asked instead.
    return ChoiceOf(*box);
}
