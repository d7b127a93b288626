#pragma once

#include "dialogs/SaveFileDialog.h"
#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleDoc;
class QWidget;

// The commands that put ready-made content on the card or keep the card for
// reuse: "Save as Template...", and the navigation panel's "Select
// Greeting", "Select Verse" and "Change Size & Fold Type".
class CardContentCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    static const QStringList kTemplateFilters;
    static QString ReplaceQuestion(const QString& path);
    // The user's templates folder cannot be made; `why` is the system's reason.
    static QString NoFolderText(const QString& folder, const QString& why);
    // A name chosen outside the user's templates folder.
    static QString OnlyInFolderText(const QString& folder);

    // Dialogs open over `parent`, which owns these commands.
    CardContentCommands(CQuindleDoc& doc, QWidget* parent);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests stand in for the user at the save dialog.
    void SetSaveDialog(SaveFileDialog::Function dialog) { m_saveDialog = std::move(dialog); }

    // Writes the card and its preview as a template in the user's templates
    // folder, the only place new cards find it: a name chosen elsewhere is
    // refused. The card keeps its own file name and its changed mark. False
    // when cancelled or refused, or when writing failed (the user has been
    // told why, in the writer's words).
    bool SaveAsTemplate();
    void ChangeSize();
    // Asks for the fold and sheet of a card whose file lost them and gives
    // them to the card, its elements staying where they are
    // (CardEditing::RestoreLayout). Cancel keeps the layout it has.
    void ChooseLostLayout();
    void SelectGreeting();
    void SelectVerse();

private:
    CQuindleDoc& m_doc;
    QWidget* m_parent;
    SaveFileDialog::Function m_saveDialog;
};
