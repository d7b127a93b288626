#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString exeDir = QCoreApplication::applicationDirPath();
    // An installed program keeps its data in the shared-data folder; a build
    // tree keeps it beside the executable.
    if (!QFileInfo::exists(exeDir + QStringLiteral("/help"))) {
        const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/greeting"));
        if (QFileInfo::exists(shared))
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

void SetProgramFolderForTesting(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    overrideFolder() = f;
}
