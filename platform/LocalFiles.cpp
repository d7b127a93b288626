#include "platform/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace LocalFiles {

namespace {
bool failWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

const QString kNotAFile = QStringLiteral("It is not a file (it is a folder, a pipe or a device).");
} // namespace

bool OpenRegularFile(QFile& file, const QString& path, QString* why)
{
#ifdef Q_OS_UNIX
    // Opened without blocking, then looked at: what the name refers to can
    // change between a look and an open, but not after the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failWith(why, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWith(why, kNotAFile);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failWith(why, file.errorString());
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return failWith(why, QFileInfo::exists(path) ? kNotAFile : QStringLiteral("No such file."));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(why, file.errorString());
    return true;
#endif
}

QString TemporaryFolder()
{
    const QString folder = QDir::tempPath();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
#ifdef Q_OS_UNIX
    return QStringLiteral("/tmp");
#else
    return QDir::rootPath();
#endif
}

} // namespace LocalFiles
