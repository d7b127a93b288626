#pragma once

#include "platform/CommandTarget.h"
#include "view/ViewHost.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class CChildFrame;
class CPropFrame;
class CQuindleDoc;
class CommandActions;
class CommandRouter;
class DocumentManager;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFileList;
class ExportProgress;
class StatusBarProgress;

// The program's main window: the menu bar (menu 128 while no card is open,
// 129 while one is), five toolbars, the status bar, the "Properties" panel
// and the card windows in the middle.
//
// It owns the command route. A command goes to the active card window's view
// targets, the card window, this window and last the application target.
// The design views reach the window through its ViewHost side.
class CMainFrame : public QMainWindow, public CommandTarget, public ViewHost
{
    Q_OBJECT

public:
    // Status bar panes, as the views number them.
    static constexpr int MessagePane = ViewHost::kPaneMessage;
    static constexpr int PositionPane = ViewHost::kPanePosition;
    static constexpr int SizePane = ViewHost::kPaneSize;
    static constexpr int ZoomPane = ViewHost::kPaneZoom;
    static constexpr int CapsLockPane = ViewHost::kPaneCapsLock;
    static constexpr int NumLockPane = ViewHost::kPaneNumLock;
    static constexpr int kPaneCount = ViewHost::kPaneCount;

    // `application` is the last link of the route; `documents` and `recent`
    // are the application's.
    CMainFrame(CommandTarget* application, DocumentManager& documents, RecentFileList& recent,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- commands
    CommandRouter& Router() const { return *m_router; }
    CommandActions& Actions() const { return *m_actions; }
    // Refreshes every command's state now / when the event loop next runs
    // (after a change of the selection, for instance).
    void RefreshCommands();
    void ScheduleRefresh();
    // The view's context menus 133 and 138, built once; their items go down
    // the same route.
    QMenu* ContextMenu(int menuId);
    // The menu shown now: 128 or 129.
    int CurrentMenu() const { return m_currentMenu; }
    // A popup of the menu bar by its text ("&File"), of the menu shown now.
    QMenu* MenuBarPopup(const QString& text) const;

    // --- card windows
    CChildFrame* ActiveChild() const;
    QList<CChildFrame*> ChildFrames() const;
    CChildFrame* ChildFrameOf(const CQuindleDoc* doc) const;
    QMdiArea* MdiArea() const { return m_mdi; }

    // --- bars
    QToolBar* ToolBar(int barId) const;
    // Puts every toolbar back into the default layout: Standard and
    // Formatting on top, both shape bars on the left, Actions at the bottom.
    void DockDefaultLayout();
    CPropFrame* PropertiesBar() const { return m_properties; }
    // Writes a status pane's text and shows it at once.
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    QLabel* PaneLabel(int pane) const;

    // The progress of a long export, shown in the status bar; each step lets
    // the window repaint.
    ExportProgress& Progress() const;
    StatusBarProgress& ProgressIndicator() const { return *m_progress; }

    // Lets every waiting event be handled, so a long operation keeps the
    // window painted. False once the program has been asked to quit: the
    // operation should stop (the quit itself still happens).
    bool PumpMessages();

    // The title: "Quenlow Mirthel " and the active card's title.
    QString ExpectedTitle() const;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // --- what the design views ask of the main window
    void SetStatusPaneText(int pane, const QString& text) override { SetPaneText(pane, text); }
    ExportProgress* LongOperationProgress() override { return &Progress(); }
    PropertiesSink* PropertiesPanel() override;
    void PopupContextMenu(int menuId, QPoint globalPos) override;
    void RefreshCommandStates() override { RefreshCommands(); }
    void ExecuteCommand(int id) override;
    void OpenFiles(const QStringList& files) override;

Q_SIGNALS:
    // A file was dropped on the window.
    void filesDropped(const QStringList& files);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    // CMainFrame_Menus.cpp
    void createMenus();
    void showMenu(int menuId);
    void updateRecentFileItems();
    // CMainFrame_Bars.cpp
    void createToolBars();
    void createStatusBar();
    void createPropertiesPanel();
    void bindPanel();
    void updateLockPanes();
    bool toggleBarCommand(int id);
    bool updateBarCommand(int id, State& state) const;
    // CMainFrame_Window.cpp
    void placeWindow();
    void fitFrameToPlacement();
    void addCard(CQuindleDoc* doc);
    void removeCard(CQuindleDoc* doc);
    void activateCard(CQuindleDoc* doc);
    void cardsChanged();
    void updateTitle();
    void fillWindowMenu();
    bool windowCommand(int id);
    bool updateWindowCommand(int id, State& state) const;
    QList<CommandTarget*> route() const;

    CommandTarget* m_application;
    DocumentManager& m_documents;
    RecentFileList& m_recent;
    CommandRouter* m_router = nullptr;
    CommandActions* m_actions = nullptr;
    QMdiArea* m_mdi = nullptr;
    CPropFrame* m_properties = nullptr;

    QHash<int, QList<QMenu*>> m_menuBars; // the popups of menus 128 and 129
    QHash<int, QMenu*> m_contextMenus;
    QList<QMenu*> m_windowMenus;
    QList<QAction*> m_windowListActions;
    int m_currentMenu = 0;

    QList<QToolBar*> m_toolBars; // in creation order
    QList<QLabel*> m_panes;
    std::unique_ptr<StatusBarProgress> m_progress;

    QRect m_placement;     // where the window opens, frame included
    bool m_fitted = false; // the frame has been fitted to it
    bool m_settingTitle = false;
    bool m_quitRequested = false;
};
