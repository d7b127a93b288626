#pragma once

#include "document/CardSpellCheck.h"
#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleDoc;
class CQuindleView;
class CSpellCheckDlg;
class QRect;

// "Check Spelling...": the card's spell check, each questioned word put to
// the user in the "Spell Checker" dialog.
class SpellCheckCommand : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    SpellCheckCommand(CQuindleDoc& doc, CQuindleView* view);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests answer the dialog: called with the dialog filled in, instead of
    // showing it; returns what exec() would.
    using DialogRunner = std::function<int(CSpellCheckDlg&)>;
    void SetDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }

    CardSpellCheck::Outcome Run();

private:
    CardSpellCheck::Answer ask(const CardSpellCheck::Question& question);
    // Where `element` stands on the screen, as far as the view shows it;
    // empty when it is not in sight.
    QRect onScreen(const CElement& element) const;

    CQuindleDoc& m_doc;
    CQuindleView* m_view;
    DialogRunner m_runDialog;
};
