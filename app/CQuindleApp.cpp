#include "app/CQuindleApp.h"

#include "app/Autosaver.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/CrashRecovery.h"
#include "app/DocumentManager.h"
#include "app/RecentFileList.h"
#include "app/WindowPlacement.h"
#include "commands/CardContentCommands.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/NewCardChooser.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/TemplateLibrary.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/EndSignals.h"
#include "platform/FileError.h"
#include "platform/MailHandOff.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramInfo.h"
#include "platform/Prompt.h"
#include "platform/SavePath.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "resources/Resources.h"
#include "view/CardPrinter.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {
CQuindleApp*& instance()
{
    static CQuindleApp* app = nullptr;
    return app;
}
} // namespace

CQuindleApp::CQuindleApp(QObject* parent)
    : QObject(parent), m_recent(std::make_unique<RecentFileList>()),
      m_documents(std::make_unique<DocumentManager>(*m_recent)),
      m_autosaver(std::make_unique<Autosaver>(*m_documents))
{
    instance() = this;
    // Every window shows the program's icon; the desktop matches the windows
    // to the program's menu entry by its name.
    QApplication::setWindowIcon(Resources::ProgramIcon());
    QGuiApplication::setDesktopFileName(ProgramInfo::kDesktopId);
    // Not created when it is missing: the save dialogs cope.
    SavePath::SetLast(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    m_documents->SetStartFolder(SavePath::Last());
    m_documents->SetNewCardStep([this](CQuindleDoc& doc) { startNewCard(doc); });
    // The card's window is up (the user sees what was read) when the size
    // dialog asks for the layout its file lost.
    m_documents->SetLayoutLostStep([this](CQuindleDoc& doc) {
        RunGuarded([this, &doc] { CardContentCommands(doc, m_frame).ChooseLostLayout(); });
    });
    connect(m_autosaver.get(), &Autosaver::copiesFailing, this, &CQuindleApp::tellCopiesFailing);
    // A logout or a shutdown asks with SIGTERM, a closed terminal with
    // SIGHUP; either used to end the program at once.
    m_endSignals = std::make_unique<EndSignals>();
    connect(m_endSignals.get(), &EndSignals::endRequested, this, &CQuindleApp::EndSession);
}

void CQuindleApp::EndSession()
{
    if (m_ending)
        return;
    m_ending = true;
    m_autosaver->KeepForNextStart();
    Q_EMIT sessionEnding();
}

void CQuindleApp::tellCopiesFailing(const QString& why)
{
    if (m_ending)
        return;
    const QString text = Autosaver::CannotWriteText(why);
    if (m_frame)
        m_frame->SetPaneText(CMainFrame::MessagePane, text);
    Prompt::message(text, Prompt::Icon::Warning);
}

void CQuindleApp::startNewCard(CQuindleDoc& doc)
{
    NewCardChooser* chooser = NewCardChooser::Current();
    if (!chooser)
        return;
    const std::optional<NewCardChoice> choice = chooser->Choose(m_frame);
    if (!choice)
        return; // Cancel: the blank card of the default layout
    const FileOutcome read = doc.StartNewCard(choice->templatePath, choice->foldType, choice->sheet.width(),
                                              choice->sheet.height());
    // The template went away or was damaged since the dialog looked at it:
    // say so once and go on with the blank card.
    if (read.reason == FileOutcome::Reason::CannotOpen)
        Prompt::message(FileError::Text(choice->templatePath), Prompt::Icon::Error);
    else if (read.failed())
        Prompt::message(TemplateLibrary::DamagedText(choice->templatePath), Prompt::Icon::Error);
    else
        Prompt::tell(CardFile::Messages(read));
}

CQuindleApp::~CQuindleApp()
{
    m_endSignals.reset();
    delete m_frame;
    // The end of a clean run: its recovery copies go before its cards.
    m_autosaver.reset();
    m_documents.reset();
    if (instance() == this)
        instance() = nullptr;
}

CMainFrame* CQuindleApp::MainFrame() const
{
    return m_frame;
}

CQuindleApp* CQuindleApp::Instance()
{
    return instance();
}

QPrinter& CQuindleApp::Printer() const
{
    return CardPrinter::SharedPrinter();
}

bool CQuindleApp::InitInstance(const CommandLine& command)
{
    // The mail program has long read the pictures the last run handed it.
    MailHandOff::RemoveOldAttachments();
    m_recent->Load();
    m_frame = new CMainFrame(this, *m_documents, *m_recent);
    connect(m_frame, &CMainFrame::filesDropped, this, [this](const QStringList& files) {
        for (const QString& f : files)
            m_documents->OpenDocument(f);
    });
    if (WindowPlacement::WasMaximized())
        m_frame->showMaximized();
    else
        m_frame->show();
    m_frame->repaint();

    const int recovered =
        CrashRecovery::Offer(*m_documents, *m_autosaver, m_frame, &CrashRecovery::AskWithDialog);
    if (command.action == CommandLine::Action::OpenCard) {
        // The program runs on while any card is open: one that could not be
        // opened has been told about.
        const QStringList cards = command.cards.isEmpty() ? QStringList{command.card} : command.cards;
        int opened = 0;
        for (const QString& card : cards)
            opened += m_documents->OpenDocument(card) != nullptr ? 1 : 0;
        return opened > 0 || recovered > 0;
    }
    if (recovered == 0)
        m_documents->NewDocument();
    return true;
}

CQuindleDoc* CQuindleApp::OpenDocumentFile(const QString& path)
{
    CQuindleDoc* doc = m_documents->OpenDocument(path);
    if (m_frame) {
        if (m_frame->isMinimized())
            m_frame->showNormal();
        m_frame->raise();
        m_frame->activateWindow();
    }
    return doc;
}

bool CQuindleApp::OnCommand(int id)
{
    switch (id) {
    case Cmd::FileNew:
        m_documents->NewDocument();
        return true;
    case Cmd::FileOpen:
        m_documents->OpenWithDialog();
        return true;
    case Cmd::FilePrintSetup: {
        QPageSetupDialog dialog(&Printer(), m_frame);
        dialog.exec();
        return true;
    }
    case Cmd::About: {
        CAboutDlg about(m_frame);
        about.exec();
        return true;
    }
    case Cmd::HelpContents:
        // The desktop reports a help file it cannot open.
        ShellOpen(ProgramFile(QStringLiteral("/help/index.html")));
        return true;
    case Cmd::WebSite:
        ShellOpen(Settings::WebSiteAddress());
        return true;
    case Cmd::AppExit:
        if (m_frame)
            m_frame->close();
        return true;
    default:
        break;
    }
    if (id >= Cmd::FileMru1 && id <= Cmd::FileMru4) {
        const QStringList files = m_recent->Files();
        const int index = id - Cmd::FileMru1;
        if (index < files.size())
            m_documents->OpenDocument(files[index]);
        return true;
    }
    return false;
}

bool CQuindleApp::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::FileNew:
    case Cmd::FileOpen:
    case Cmd::FilePrintSetup:
    case Cmd::About:
    case Cmd::HelpContents:
    case Cmd::WebSite:
    case Cmd::AppExit:
        state.enabled = true;
        return true;
    default:
        break;
    }
    if (id >= Cmd::FileMru1 && id <= Cmd::FileMru4) {
        // With no file recorded the first entry keeps its "Recent File",
        // grayed.
        const int index = id - Cmd::FileMru1;
        state.enabled = index < m_recent->Count();
        state.text = m_recent->MenuText(index);
        return true;
    }
    return false;
}
