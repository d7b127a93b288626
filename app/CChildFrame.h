#pragma once

#include "platform/CommandTarget.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>

class CMainFrame;
class CParentView00;
class CQuindleDoc;
class CRulerSplitterWnd;
class CTabView;
class DocumentManager;

// The window of one open card, maximised in the main window. Its client is
// the six-pane splitter: section name, corner, two rulers, the navigation
// panel and the design view.
//
// In the command route it stands after its view's targets (the view and the
// view's document adaptor, registered with SetViewTargets) and handles the
// card's own file commands: Close, Save and Save As.
class CChildFrame : public QMdiSubWindow, public CommandTarget
{
    Q_OBJECT

public:
    CChildFrame(CQuindleDoc& doc, DocumentManager& documents, CMainFrame& frame);
    ~CChildFrame() override;

    CQuindleDoc* Document() const;
    // The card's title, which the window shows in its own title bar while it
    // is not maximised (maximised, the main window's title names the card).
    QString Title() const;

    // The active view's targets, first in the route (the view first, then its
    // document's). Replaces what was registered before.
    void SetViewTargets(const QList<CommandTarget*>& targets);
    QList<CommandTarget*> ViewTargets() const;

    CRulerSplitterWnd* Splitter() const { return m_splitter; }
    CTabView* TabView() const { return m_tabs; }
    CParentView00* SectionNamePane() const { return m_sectionName; }
    QWidget* DesignView() const { return m_designView; }
    QWidget* Ruler(Qt::Orientation orientation) const;
    // Gives the design view the keyboard.
    void ActivateDesignView();

    // Closes without the save question (it was asked already).
    void CloseWithoutAsking();
    bool IsClosing() const { return m_closing; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateTitle();

    QPointer<CQuindleDoc> m_doc;
    DocumentManager& m_documents;
    CMainFrame& m_frame;
    CRulerSplitterWnd* m_splitter = nullptr;
    CTabView* m_tabs = nullptr;
    CParentView00* m_sectionName = nullptr;
    QWidget* m_designView = nullptr;
    QList<CommandTarget*> m_viewTargets;
    bool m_closing = false;
};
