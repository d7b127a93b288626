#include "app/CommandLine.h"

#include <QApplication>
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
    QApplication app(argc, argv);
    return 0;
}
