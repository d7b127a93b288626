/*
 * Runs Qt's save dialog, turning the caller's 1-based filter number into the filter string Qt
 * expects and the chosen string back into a number.
 */
#include "dialogs/SaveFileDialog.h"

#include <QFileDialog>

namespace SaveFileDialog {

Choice Ask(QWidget* parent, const QString& start, const QStringList& filters, int filter)
{
    QString selected = filters.value(filter - 1);
    const QString path =
        QFileDialog::getSaveFileName(parent, QString(), start, filters.join(QStringLiteral(";;")), &selected);
    return {path, int(filters.indexOf(selected)) + 1};
}

} // namespace SaveFileDialog
