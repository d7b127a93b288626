#include "app/BatchCommands.h"
#include "app/CommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cmd = CommandLine::Parse(args);
    if (cmd.action == CommandLine::Action::Invalid) {
        std::fprintf(stderr, "%s\n%s", qPrintable(cmd.error), qPrintable(CommandLine::Usage()));
        return 2;
    }
    if (cmd.action == CommandLine::Action::Help) {
        std::fprintf(stdout, "%s", qPrintable(CommandLine::Usage()));
        return 0;
    }
    if (cmd.IsBatch()) {
        // Export and print need no display: draw off screen when there is none.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunBatch(cmd);
    }
    QApplication app(argc, argv);
    return 0;
}
