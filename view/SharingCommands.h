#pragma once

#include "dialogs/SaveFileDialog.h"
#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleDoc;
class QWidget;

// The commands that share a card: the web page ("Save As A Webpage..." and
// "Separate Images per Section...").
class SharingCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // Dialogs open over `parent`, which owns these commands.
    SharingCommands(CQuindleDoc& doc, QWidget* parent);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests stand in for the user at the save dialog.
    void SetSaveDialog(SaveFileDialog::Function dialog) { m_saveDialog = std::move(dialog); }

    // The web page's save dialog, then the page and its pictures. False when cancelled.
    bool SaveAsWebPage();

private:
    CQuindleDoc& m_doc;
    QWidget* m_parent;
    SaveFileDialog::Function m_saveDialog;
};
