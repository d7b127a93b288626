#include "app/BatchCommands.h"
#include "app/CQuindleApp.h"
#include "app/CommandLine.h"
#include "app/OpenRequests.h"
#include "app/SingleInstance.h"
#include "dialogs/NewCardChooser.h"
#include "dialogs/WidgetPrompt.h"
#include "platform/PictureFile.h"
#include "platform/ProgramInfo.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The command line's standard error carries the program's own lines and
// nothing else: Qt's notes (a runtime folder it chose in place of a missing
// one, a font it substituted) mean nothing to whoever runs the command.
// Qt's critical errors still come through.
void commandLineQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    // Hash tables iterate in one order from run to run, so that a card
    // exported twice gives the same file twice (the vector PDF's fonts are
    // numbered in the order Qt's tables hold them).
    QHashSeed::setDeterministicGlobalSeed();
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.action == CommandLine::Action::Invalid) {
        std::fprintf(stderr, "%s\n%s", qPrintable(cmd.error), qPrintable(CommandLine::Usage()));
        return 2;
    }
    if (cmd.action == CommandLine::Action::Help) {
        std::fprintf(stdout, "%s", qPrintable(CommandLine::Usage()));
        return 0;
    }
    if (cmd.action == CommandLine::Action::Version) {
        std::fprintf(stdout, "%s\n", qPrintable(ProgramInfo::VersionLine()));
        return 0;
    }
    PictureFile::InstallDecodeBudget();
    // A TMPDIR that names no folder would have Qt put its runtime folder and
    // temporary files at the top of the file system, or warn that it cannot;
    // such a TMPDIR is left out before Qt starts.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (!tmpdir.isEmpty() && !QFileInfo(QFile::decodeName(tmpdir)).isDir())
        qunsetenv("TMPDIR");
    if (cmd.IsBatch()) {
        // Export and print need no display: draw off screen when there is none.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(commandLineQtMessages);
#ifdef __GLIBC__
        // An export makes and frees blocks of a mebibyte or so (bands, filtered
        // rows) on every thread of the pool. Once the first such block is freed,
        // glibc's sliding threshold serves the next ones from per-thread arenas,
        // whose freed memory stays with the process; with a fixed threshold every
        // large block is mapped on its own and given back when it goes. The
        // smaller ones (the deflaters' tables) come and go many times a sheet:
        // an arena keeps a mebibyte spare rather than handing it back and
        // faulting it in again.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TOP_PAD, 1024 * 1024);
#endif
        QGuiApplication app(argc, argv);
        return RunBatch(cmd);
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quenlow"));
    QApplication::setApplicationName(QStringLiteral("Mirthel"));
    QApplication::setApplicationVersion(ProgramInfo::kVersion);

    // A card named while the program runs already goes to that program.
    const QString serverName = SingleInstance::DefaultServerName();
    if (cmd.action == CommandLine::Action::OpenCard && SingleInstance::HandOff(serverName, cmd.cards))
        return 0;

    // The light look of the program on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }

    WidgetPrompt prompt;
    Prompt::install(&prompt);
    // Every new card starts in "New Card Templates".
    NewCardDialogChooser newCardDialog;
    NewCardChooser::Install(&newCardDialog);

    int status = 0;
    {
        CQuindleApp application;
        SingleInstance instance(serverName);
        instance.Listen();
        OpenRequests requests([&application](const QString& f) { application.OpenDocumentFile(f); });
        QObject::connect(&instance, &SingleInstance::filesReceived, &requests, &OpenRequests::Add);
        // Asked to end by the system: every event loop ends, a dialog's too,
        // once the recovery copies are on disk.
        QObject::connect(&application, &CQuindleApp::sessionEnding, &application,
                         [] { QCoreApplication::exit(0); });
        if (!application.InitInstance(cmd))
            status = 1;
        else if (!application.IsEnding())
            status = QApplication::exec();
    }
    NewCardChooser::Install(nullptr);
    Prompt::install(nullptr);
    return status;
}
