#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class ExportProgress;
class PropertiesSink;

// What the design view needs from the window around it. The main window
// implements it; the view reaches its surroundings only through this.
class ViewHost
{
public:
    // The status bar's panes, left to right; the view writes the message,
    // position, size and zoom panes.
    static constexpr int kPaneMessage = 0;
    static constexpr int kPanePosition = 1; // "x,y"
    static constexpr int kPaneSize = 2;     // "Size"
    static constexpr int kPaneZoom = 3;     // "Zoom"
    static constexpr int kPaneCapsLock = 4;
    static constexpr int kPaneNumLock = 5;
    static constexpr int kPaneCount = 6;
    // The size pane's text while no one element is selected.
    static inline const QString kIdleSizeText = QStringLiteral("Size");

    // Context menus the view asks for.
    static constexpr int kElementMenu = 133;
    static constexpr int kPageMenu = 138;

    virtual ~ViewHost() = default;

    // Writes a status bar pane and shows it at once.
    virtual void SetStatusPaneText(int pane, const QString& text) = 0;
    // The properties panel, or nullptr while there is none.
    virtual PropertiesSink* PropertiesPanel() = 0;
    // Pops up context menu `menuId` at a screen position; its commands go
    // through the normal command route.
    virtual void PopupContextMenu(int menuId, QPoint globalPos) = 0;
    // The selection or the card changed: menus and toolbars ask the command
    // route for their states again.
    virtual void RefreshCommandStates() = 0;
    // Runs a command through the window's command route, as its menu item
    // would (a double-click on the empty page opens the Options).
    virtual void ExecuteCommand(int id) { Q_UNUSED(id); }
    // Where a long export shows its progress (and lets the window repaint
    // between steps); none by default.
    virtual ExportProgress* LongOperationProgress() { return nullptr; }
    // Files dropped on the page that are not pictures (cards, most likely):
    // the window opens them as it opens files dropped on it.
    virtual void OpenFiles(const QStringList& files) { Q_UNUSED(files); }
};
