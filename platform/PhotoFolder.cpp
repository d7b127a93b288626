/*
 * Keeps the folder of the last chosen file in the settings and offers it as the start while it
 * still exists, then the pictures folder, then the home folder.
 */
#include "platform/PhotoFolder.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace PhotoFolder {

namespace {

QString settingKey()
{
    return QStringLiteral("Options/") + kSettingName;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString Start()
{
    const QString last = Settings::Store().value(settingKey()).toString();
    if (isFolder(last))
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return isFolder(pictures) ? pictures : QDir::homePath();
}

void Remember(const QString& chosenFile)
{
    const QString folder = QFileInfo(chosenFile).absolutePath();
    // When the folder is already gone, the value stored earlier stays.
    if (isFolder(folder))
        Settings::Store().setValue(settingKey(), folder);
}

} // namespace PhotoFolder
