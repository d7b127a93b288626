#include "commands/OptionsCommand.h"

#include "dialogs/COptionsGeneral.h"
#include "dialogs/panel/PropertySheet.h"
#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/MeasureUnit.h"
#include "platform/Settings.h"
#include "view/CQuindleView.h"
#include "view/CRulerView.h"
#include "view/TypingSpellChecker.h"

#include <QApplication>

OptionsCommand::OptionsCommand(CQuindleView& view) : QObject(&view), m_view(view) {}

bool OptionsCommand::OnCommand(int id)
{
    if (id != Cmd::Options)
        return false;
    RunGuarded([this] { Run(); });
    return true;
}

bool OptionsCommand::OnUpdateCommand(int id, State& state)
{
    if (id != Cmd::Options)
        return false;
    state.enabled = true;
    return true;
}

void OptionsCommand::Run()
{
    CQuindleDoc& doc = m_view.Document();
    GridSettings grid = m_view.Grid();
    auto* page = new COptionsGeneral;
    page->m_gridColor = grid.gridColor;
    page->m_backgroundColor = doc.m_background[doc.m_currentSection - 1];
    page->m_displayGrid = grid.displayGrid != 0;
    page->m_innerBorder = m_view.InnerBorder();
    page->m_gridSize = QString::asprintf("%d", grid.gridSize);
    page->m_gridType = grid.gridType;
    page->m_spellAsYouType = TypingSpellChecker::Enabled();
    // Shown in whole minutes; a number of seconds set by hand shows as the
    // minutes it starts (and stays as it is unless the minutes change).
    const int autosaveSeconds = Settings::AutosaveSeconds();
    page->m_autosaveMinutes = (autosaveSeconds + 59) / 60;
    const MeasureUnit unit = Measure::CurrentUnit();
    page->m_measureUnit = unit;
    page->UpdateData(false);

    PropertySheet sheet(QStringLiteral("Options"), &m_view);
    sheet.AddPage(page, page->Caption());
    if (sheet.exec() != QDialog::Accepted)
        return;
    page->UpdateData(true);

    // The section's colour is the card's; the grid and the border are the
    // view's and the settings'.
    CardEdit edit(doc, CardEdit::Undo::None);
    doc.m_background[doc.m_currentSection - 1] = page->m_backgroundColor;
    edit.Commit();
    grid.gridColor = page->m_gridColor;
    grid.displayGrid = page->m_displayGrid ? 1 : 0;
    // The list offers only sizes that draw; anything else keeps the grid.
    bool ok = false;
    const int size = page->m_gridSize.toInt(&ok, 10);
    if (ok && size >= COptionsGeneral::kSmallestGridSize)
        grid.gridSize = size;
    grid.gridType = page->m_gridType;
    m_view.SetPageDecorations(grid, page->m_innerBorder);
    grid.Save();
    TypingSpellChecker::SetEnabled(page->m_spellAsYouType);
    if (page->m_autosaveMinutes != (autosaveSeconds + 59) / 60)
        Settings::SetAutosaveSeconds(page->m_autosaveMinutes * 60);
    if (page->m_measureUnit != unit) {
        Measure::SetCurrentUnit(page->m_measureUnit);
        // Every card window's rulers count in it.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* ruler = qobject_cast<CRulerView*>(widget))
                ruler->update();
        }
        // The panel shows the selected element's lengths in the new unit.
        m_view.ShowInPanel(doc.SelectedCount() == 1 ? doc.FirstSelected() : nullptr, false);
    }
}
