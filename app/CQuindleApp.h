#pragma once

#include "platform/CommandTarget.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Autosaver;
class CMainFrame;
class EndSignals;
class CQuindleDoc;
class DocumentManager;
class QPrinter;
class RecentFileList;
struct CommandLine;

// The application: starts the program (the main window and the first card),
// keeps what belongs to the whole program (the last save folder, the
// printer, the open cards and the recent files) and handles the program's
// own commands (new card, open, print setup, help, the web site, about, the
// recent files, exit). It is the last link of the command route.
class CQuindleApp : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit CQuindleApp(QObject* parent = nullptr);
    ~CQuindleApp() override;

    // The one application object while it lives.
    static CQuindleApp* Instance();

    // Creates and shows the main window, offers the cards a run that did not
    // end cleanly left, then opens what the command line names: that card,
    // or a new one when nothing was recovered. False when the start failed
    // (no card named on the command line could be opened and nothing was
    // recovered); the program then ends.
    bool InitInstance(const CommandLine& command);

    CMainFrame* MainFrame() const;
    DocumentManager& Documents() const { return *m_documents; }
    Autosaver& Autosaves() const { return *m_autosaver; }
    RecentFileList& RecentFiles() const { return *m_recent; }
    // The printer every print, preview and print setup uses.
    QPrinter& Printer() const;

    // Opens a card named from outside (dropped, or handed over by a second
    // start) and brings the main window forward.
    CQuindleDoc* OpenDocumentFile(const QString& path);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // The system asked the program to end (SIGTERM, SIGHUP): the recovery
    // copies of the changed cards are written and kept for the next start's
    // offer, nothing is asked, and sessionEnding() tells main to end the
    // event loop. Once; later requests change nothing.
    void EndSession();
    bool IsEnding() const { return m_ending; }

Q_SIGNALS:
    void sessionEnding();

private:
    // Recovery copies cannot be written: said in the status bar and in a box.
    void tellCopiesFailing(const QString& why);
    // The new-card step: the installed chooser (the new-card dialog) names a
    // template, a fold and a sheet, and the fresh card takes them.
    void startNewCard(CQuindleDoc& doc);

    std::unique_ptr<RecentFileList> m_recent;
    std::unique_ptr<DocumentManager> m_documents;
    std::unique_ptr<Autosaver> m_autosaver;
    std::unique_ptr<EndSignals> m_endSignals;
    QPointer<CMainFrame> m_frame;
    bool m_ending = false;
};
