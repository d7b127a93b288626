#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The save-file dialog of the exports: it starts in a folder, offers a list
// of file types with one preselected and asks before overwriting. Commands
// keep it as a function so that tests can stand in for the user.
namespace SaveFileDialog {

struct Choice
{
    QString path;   // empty: cancelled
    int filter = 1; // 1-based entry of the type list
};

using Function =
    std::function<Choice(QWidget* parent, const QString& start, const QStringList& filters, int filter)>;

// The desktop's save dialog.
Choice Ask(QWidget* parent, const QString& start, const QStringList& filters, int filter);

} // namespace SaveFileDialog
