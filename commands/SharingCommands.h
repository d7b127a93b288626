#pragma once

#include "dialogs/SaveFileDialog.h"
#include "platform/CommandTarget.h"

#include <QObject>
#include <functional>

class QDialog;

class CQuindleDoc;
class QWidget;

// The commands that share a card: the web page ("Save As A Webpage..." and
// "Separate Images per Section...") and "Send In Email...".
class SharingCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // Dialogs open over `parent`, which owns these commands.
    SharingCommands(CQuindleDoc& doc, QWidget* parent);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    inline static const QString kNoMailProgramText =
        QStringLiteral("No e-mail program could be started to send the picture.\n\n"
                       "Do you want to save the picture to a file instead?");

    // Tests stand in for the user at the save dialogs and the e-mail options
    // (called with the dialog filled in instead of showing it; returns what
    // exec() would).
    void SetSaveDialog(SaveFileDialog::Function dialog) { m_saveDialog = std::move(dialog); }
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }

    // The web page's save dialog, then the page and its pictures. False when cancelled.
    bool SaveAsWebPage();
    // The e-mail options, then the picture, handed to the mail program or
    // saved to send later. The card itself (its file, its modified mark) is
    // left as it was. False when cancelled.
    bool SendInEmail();

private:
    void offerToSave(const QString& picture, int arrangement);

    CQuindleDoc& m_doc;
    QWidget* m_parent;
    SaveFileDialog::Function m_saveDialog;
    DialogRunner m_runDialog;
};
