#include "platform/SavePath.h"

#include <QStandardPaths>

namespace {
QString& lastPath()
{
    static QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return path;
}
} // namespace

namespace SavePath {

QString Last()
{
    return lastPath();
}

void SetLast(const QString& path)
{
    lastPath() = path;
}

} // namespace SavePath
