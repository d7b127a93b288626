#include "TestSupport.h"

#include "platform/Settings.h"

#include <QDir>
#include <QUuid>
#include <QStandardPaths>

namespace TestSupport {

QString FreshFolder(const QString& name)
{
    QDir base(QDir::tempPath() + QStringLiteral("/greeting-tests"));
    QDir dir(base.filePath(name));
    dir.removeRecursively();
    base.mkpath(name);
    return dir.absolutePath();
}

void FreshSettings()
{
    const QString folder = FreshFolder(QStringLiteral("settings"));
    Settings::UseFileForTesting(folder + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
}

QString Fixture(const QString& name)
{
    return QStringLiteral(GREETING_FIXTURES_DIR "/") + name;
}

} // namespace TestSupport
