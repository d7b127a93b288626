/*
 * Builds the window around one open card, links its panes to the main window's command router and
 * controls how the card closes. Commands from the tabs go out through the router, whose route asks
 * the view targets stored here before this window's own file commands. Every close passes through
 * closeEvent, which offers to save unless m_closing is already set and then hands the document to
 * DocumentManager.
 */
#include "app/CChildFrame.h"

#include "app/CMainFrame.h"
#include "app/CParentView.h"
#include "app/CParentView00.h"
#include "app/CRulerSplitterWnd.h"
#include "app/CTabView.h"
#include "app/CommandRouter.h"
#include "app/DocumentManager.h"
#include "app/ViewFactory.h"
#include "document/CQuindleDoc.h"
#include "platform/CommandIds.h"

#include <QCloseEvent>

namespace {
constexpr int kFirstSize = 400; // before it is maximised
}

CChildFrame::CChildFrame(CQuindleDoc& doc, DocumentManager& documents, CMainFrame& frame)
    : QMdiSubWindow(nullptr), m_doc(&doc), m_documents(documents), m_frame(frame)
{
    // Closing hides the window without deleting it, so its deletion has to come from elsewhere.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(kFirstSize, kFirstSize);

    m_splitter = new CRulerSplitterWnd(this);
    m_sectionName = new CParentView00(doc, m_splitter);
    m_tabs = new CTabView(doc, m_splitter);
    m_tabs->SetSectionNamePane(m_sectionName);
    const ViewFactory::ViewPanes panes = ViewFactory::CreateViewPanes(doc, *this, &frame);
    m_designView = panes.designView;
    m_tabs->SetSectionShower(panes.showSection);

    m_splitter->SetPane(0, 0, m_sectionName);
    m_splitter->SetPane(0, 1, new CParentView(m_splitter));
    m_splitter->SetPane(0, 2, panes.horizontalRuler);
    m_splitter->SetPane(1, 0, m_tabs);
    m_splitter->SetPane(1, 1, panes.verticalRuler);
    m_splitter->SetPane(1, 2, m_designView);
    setWidget(m_splitter);

    m_tabs->SetCommandSink([this](int id) { m_frame.Router().Execute(id); });
    connect(m_tabs, &CTabView::sectionShown, this, [this] {
        ActivateDesignView();
        m_frame.Router().ScheduleRefresh();
    });
    connect(&doc, &CQuindleDoc::titleChanged, this, &CChildFrame::updateTitle);
    updateTitle();
}

CChildFrame::~CChildFrame() = default;

CQuindleDoc* CChildFrame::Document() const
{
    return m_doc;
}

QString CChildFrame::Title() const
{
    return m_doc ? m_doc->Title() : QString();
}

void CChildFrame::updateTitle()
{
    // A maximised card window with a title of its own would write
    // "main title - [card title]" into the main window's title.
    setWindowTitle(isMaximized() ? QString() : Title());
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // Qt sends this event after the state has changed, so updateTitle already sees the new
    // isMaximized().
    if (event->type() == QEvent::WindowStateChange)
        updateTitle();
}

void CChildFrame::SetViewTargets(const QList<CommandTarget*>& targets)
{
    m_viewTargets = targets;
    m_frame.Router().ScheduleRefresh();
}

QList<CommandTarget*> CChildFrame::ViewTargets() const
{
    return m_viewTargets;
}

QWidget* CChildFrame::Ruler(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_splitter->Pane(0, 2) : m_splitter->Pane(1, 1);
}

void CChildFrame::ActivateDesignView()
{
    if (m_designView)
        m_designView->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::CloseWithoutAsking()
{
    // Set before close(), because closeEvent runs inside that call and skips SaveModified only
    // when it finds the flag set.
    m_closing = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A refused save leaves m_closing false, so the window stays in the command route and the next
    // close asks again.
    if (!m_closing && m_doc && !m_documents.SaveModified(*m_doc)) {
        event->ignore();
        return;
    }
    // From here CMainFrame::route() leaves this window and its view targets out, so commands
    // refreshed during the teardown don't reach them.
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    // The pointer is tested again because m_doc turns null by itself if the document is destroyed.
    if (m_doc)
        m_documents.CloseDocument(m_doc);
}

bool CChildFrame::OnCommand(int id)
{
    if (!m_doc)
        return false;
    switch (id) {
    case Cmd::FileClose:
        close();
        return true;
    case Cmd::FileSave:
        m_documents.Save(*m_doc);
        return true;
    case Cmd::FileSaveAs:
        m_documents.SaveAs(*m_doc);
        return true;
    default:
        return false;
    }
}

bool CChildFrame::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::FileClose:
    case Cmd::FileSave:
    case Cmd::FileSaveAs:
        // Without a document the commands are still answered, as disabled, whereas OnCommand then
        // returns false.
        state.enabled = m_doc != nullptr;
        return true;
    default:
        return false;
    }
}
