#include "TestSupport.h"

#include "platform/Settings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

namespace TestSupport {

namespace {

// Every test program has a folder of its own (CTest runs them side by side),
// removed when the program ends.
const QTemporaryDir& programFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/greeting-tests-XXXXXX"));
    return folder;
}

} // namespace

QString FreshFolder(const QString& name)
{
    QDir base(programFolder().path());
    QDir dir(base.filePath(name));
    dir.removeRecursively();
    base.mkpath(name);
    return dir.absolutePath();
}

void FreshSettings()
{
    QDir(programFolder().path()).mkpath(QStringLiteral("settings"));
    Settings::UseFileForTesting(programFolder().path() + QStringLiteral("/settings/") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
}

QString Fixture(const QString& name)
{
    return QStringLiteral(GREETING_FIXTURES_DIR "/") + name;
}

} // namespace TestSupport
