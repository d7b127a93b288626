/*
 * Keeps one program-wide pointer to the chooser that is asked about new cards, and supplies the
 * chooser that asks through a dialog, where anything but acceptance yields no choice.
 */
#include "dialogs/NewCardChooser.h"

#include "dialogs/CNewCardDlg.h"

namespace {

NewCardChooser*& installed()
{
    static NewCardChooser* chooser = nullptr;
    return chooser;
}

} // namespace

NewCardChooser* NewCardChooser::Current()
{
    return installed();
}

void NewCardChooser::Install(NewCardChooser* chooser)
{
    installed() = chooser;
}

std::optional<NewCardChoice> NewCardDialogChooser::Choose(QWidget* parent)
{
    CNewCardDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return NewCardChoice{dialog.TemplatePath(), dialog.FoldType(), dialog.Sheet()};
}
