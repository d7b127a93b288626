#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "app/CommandActions.h"
#include "app/CommandRouter.h"
#include "app/DocumentManager.h"
#include "app/StatusBarProgress.h"
#include "app/WindowPlacement.h"
#include "document/CQuindleDoc.h"
#include "picture/PictureImport.h"
#include "resources/StringTable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QUrl>

CMainFrame::CMainFrame(CommandTarget* application, DocumentManager& documents, RecentFileList& recent,
                       QWidget* parent)
    : QMainWindow(parent), m_application(application), m_documents(documents), m_recent(recent)
{
    setObjectName(QStringLiteral("128"));
    m_router = new CommandRouter(this);
    m_router->SetRoute([this] { return route(); });
    m_actions = new CommandActions(*m_router, this);

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(m_mdi);

    createMenus();
    createToolBars();
    createStatusBar();
    createPropertiesPanel();
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                   QMainWindow::AllowTabbedDocks);
    addActions(m_actions->AcceleratorActions());
    setAcceptDrops(true);

    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { cardsChanged(); });
    connect(&m_documents, &DocumentManager::documentAdded, this, &CMainFrame::addCard);
    connect(&m_documents, &DocumentManager::documentClosing, this, &CMainFrame::removeCard);
    connect(&m_documents, &DocumentManager::documentActivated, this, &CMainFrame::activateCard);
    connect(m_router, &CommandRouter::refreshed, this, &CMainFrame::updateRecentFileItems);
    // A quit asked for while a long operation pumps events ends that operation.
    qApp->installEventFilter(this);

    placeWindow();
    for (CQuindleDoc* doc : m_documents.Documents())
        addCard(doc);
    cardsChanged();
}

CMainFrame::~CMainFrame()
{
    // Taking the widgets down activates and deactivates card windows: nothing
    // of this half-destroyed window may be asked about commands then.
    qApp->removeEventFilter(this);
    m_router->SetRoute({});
    disconnect(m_mdi, nullptr, this, nullptr);
    disconnect(&m_documents, nullptr, this, nullptr);
}

QList<CommandTarget*> CMainFrame::route() const
{
    QList<CommandTarget*> targets;
    CChildFrame* child = ActiveChild();
    if (child && !child->IsClosing()) {
        targets << child->ViewTargets();
        targets << child;
    }
    targets << const_cast<CMainFrame*>(this);
    if (m_application)
        targets << m_application;
    return targets;
}

void CMainFrame::RefreshCommands()
{
    m_router->Refresh();
}

void CMainFrame::ScheduleRefresh()
{
    m_router->ScheduleRefresh();
}

void CMainFrame::ExecuteCommand(int id)
{
    m_router->Execute(id);
}

bool CMainFrame::OnCommand(int id)
{
    return toggleBarCommand(id) || windowCommand(id);
}

bool CMainFrame::OnUpdateCommand(int id, State& state)
{
    return updateBarCommand(id, state) || updateWindowCommand(id, state);
}

bool CMainFrame::PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_quitRequested;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The placement is kept whatever the cards say; a maximised window keeps
    // the placement it had before and opens maximised again.
    const bool maximized = isMaximized();
    if (!maximized)
        WindowPlacement::Write(WindowPlacement::ToSave(frameGeometry()));
    WindowPlacement::WriteMaximized(maximized);
    if (!m_documents.SaveAllModified()) {
        event->ignore();
        return;
    }
    m_documents.CloseAll();
    event->accept();
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // An empty tip (the mouse left a menu or a button) shows the idle text.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetPaneText(MessagePane, tip.isEmpty() ? Strings::kIdleMessage : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::changeEvent(QEvent* event)
{
    // A maximised card window writes its own form of title into ours; ours is
    // the program's name followed by the card's title.
    if (event->type() == QEvent::WindowTitleChange && !m_settingTitle && windowTitle() != ExpectedTitle())
        updateTitle();
    QMainWindow::changeEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Quit:
        if (watched == qApp)
            m_quitRequested = true;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        updateLockPanes();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The files of a drop that may be cards. Pictures are not: they go onto a
// card where they are dropped on its page, which the page takes itself.
QStringList cardFilesOf(const QMimeData* data)
{
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !PictureImport::IsAcceptedFile(url.toLocalFile()))
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!cardFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = cardFilesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT filesDropped(files);
}

void CMainFrame::OpenFiles(const QStringList& files)
{
    Q_EMIT filesDropped(files);
}
