#pragma once

#include "document/CardSpellCheck.h"
#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleDoc;
class CSpellCheckDlg;
class QWidget;

// "Check Spelling...": the card's spell check, each questioned word put to
// the user in the "Spell Checker" dialog.
class SpellCheckCommand : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    SpellCheckCommand(CQuindleDoc& doc, QWidget* parent);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests answer the dialog: called with the dialog filled in, instead of
    // showing it; returns what exec() would.
    using DialogRunner = std::function<int(CSpellCheckDlg&)>;
    void SetDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }

    CardSpellCheck::Outcome Run();

private:
    CardSpellCheck::Answer ask(const CardSpellCheck::Question& question);

    CQuindleDoc& m_doc;
    QWidget* m_parent;
    DialogRunner m_runDialog;
};
