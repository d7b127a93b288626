/*
 * Builds the design view first, since the rulers are tied to it and the command targets take it in
 * their constructors. The targets then go to the frame as one ordered list, and the caller gets
 * back the panes with a function for changing the section.
 */
#include "app/ViewFactory.h"

#include "app/CChildFrame.h"
#include "commands/CardContentCommands.h"
#include "commands/OptionsCommand.h"
#include "commands/PictureCommands.h"
#include "commands/PrintExportCommands.h"
#include "commands/SharingCommands.h"
#include "commands/SpellCheckCommand.h"
#include "view/CQuindleView.h"
#include "view/CRulerView.h"

namespace ViewFactory {

ViewPanes CreateViewPanes(CQuindleDoc& doc, CChildFrame& frame, ViewHost* host)
{
    auto* view = new CQuindleView(doc, &frame);
    auto* top = new CRulerView(Qt::Horizontal, &frame);
    auto* left = new CRulerView(Qt::Vertical, &frame);
    view->SetRulers(top, left);
    // Set before the targets are made, so the view already has its host when their constructors
    // receive it.
    view->SetHost(host);
    // The view first, its printing, exports, sharing, spell check, pictures,
    // ready-made content and options, then its document's commands.
    auto* printing = new PrintExportCommands(doc, view, host);
    auto* sharing = new SharingCommands(doc, view);
    auto* spelling = new SpellCheckCommand(doc, view);
    auto* pictures = new PictureCommands(doc, view, host);
    auto* content = new CardContentCommands(doc, view);
    auto* options = new OptionsCommand(*view);
    frame.SetViewTargets(
        {view, printing, sharing, spelling, pictures, content, options, &view->DocumentTarget()});

    ViewPanes panes;
    panes.designView = view;
    panes.horizontalRuler = top;
    panes.verticalRuler = left;
    // The function keeps a bare pointer to the view, so it must not be called once the view is
    // gone.
    panes.showSection = [view](int section) { view->SetCurrentSection(section); };
    return panes;
}

} // namespace ViewFactory
