/*
 * Keeps one path in a function's static, so the start folder is looked up on the first call of
 * Last or SetLast and not during static initialisation.
 */
#include "platform/SavePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& lastPath()
{
    static QString path = SavePath::FirstFolder();
    return path;
}
} // namespace

namespace SavePath {

QString FirstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString Last()
{
    return lastPath();
}

void SetLast(const QString& path)
{
    lastPath() = path;
}

} // namespace SavePath
