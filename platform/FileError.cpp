/*
 * Words file failures: Text judges by the state of the file and its folder at the time of the
 * call, the others pass on a reason they are given.
 */
#include "platform/FileError.h"

#include <cstring>

#include <QDir>
#include <QFileInfo>

namespace FileError {

QString Text(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // exists() follows links, so a dangling link needs isSymLink() to count as present; a missing
    // file in a read-only folder goes on to the denied message.
    if (!folder.exists() || (!file.exists() && !file.isSymLink() && folder.isWritable()))
        return QStringLiteral("%1 was not found.").arg(name);
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("Access to %1 was denied.").arg(name);
    return QStringLiteral("An unexpected file error occurred while accessing %1.").arg(name);
}

QString CannotSaveText(const QString& path, const QString& why)
{
    return QStringLiteral("%1 could not be saved:\n%2").arg(QDir::toNativeSeparators(path), why);
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace FileError
