#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The build names the installed folders; a build without them (a test
// program compiled on its own) takes the usual ones.
#ifndef GREETING_INSTALL_LIBDIR
#define GREETING_INSTALL_LIBDIR "lib/greeting"
#endif
#ifndef GREETING_INSTALL_DATADIR
#define GREETING_INSTALL_DATADIR "share/greeting"
#endif

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

// For an executable in PREFIX/bin, PREFIX/`relative` when that exists.
QString installedFolder(const QString& exeDir, const char* relative)
{
    const QString folder = QDir::cleanPath(exeDir + QStringLiteral("/../") + QString::fromLatin1(relative));
    return QFileInfo(folder).isDir() ? folder : QString();
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString exeDir = QCoreApplication::applicationDirPath();
    // A build tree keeps the data beside the executable; an installed
    // program in the shared-data folder.
    if (!QFileInfo::exists(exeDir + QStringLiteral("/help"))) {
        const QString shared = installedFolder(exeDir, GREETING_INSTALL_DATADIR);
        if (!shared.isEmpty())
            return shared;
    }
    return exeDir;
}

QString ProgramFile(const QString& name)
{
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!rel.startsWith(QLatin1Char('/')))
        rel.prepend(QLatin1Char('/'));
    return ProgramFolder() + rel;
}

QString ProgramLibraryFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString installed = installedFolder(exeDir, GREETING_INSTALL_LIBDIR);
    return installed.isEmpty() ? exeDir : installed;
}

void SetProgramFolderForTesting(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    overrideFolder() = f;
}
