#pragma once

// What the fuzz targets share: a prompt that answers every question silently,
// the headless application text drawing needs, and writing the seed inputs a
// target makes of its own (`fuzz_NAME --make-seeds DIR`).
#include "platform/Prompt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FuzzSupport {

class SilentPrompt : public Prompt
{
public:
    Answer show(const QString&, Buttons, Icon) override { return Answer::Ok; }
    int choose(const Choice&) override { return 0; }
};

// Installs a silent prompt for the rest of the run.
inline void SilencePrompts()
{
    static SilentPrompt prompt;
    Prompt::install(&prompt);
}

// Starts the headless application fonts and text need (no display).
inline void StartHeadlessApplication(const char* programName)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    static QGuiApplication app(argc, argv);
}

// When the command line asks for seeds (--make-seeds DIR), makes the folder,
// has `make` fill it and ends the program.
template <class Make> void MakeSeedsIfAsked(int argc, char** argv, Make make)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--make-seeds") != 0)
            continue;
        const QString folder = QString::fromLocal8Bit(argv[i + 1]);
        QDir dir(folder);
        if (!dir.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            std::exit(1);
        }
        make(dir);
        std::exit(0);
    }
}

// Writes one seed input, or ends the program saying why it cannot.
inline void WriteSeed(const QDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

} // namespace FuzzSupport
