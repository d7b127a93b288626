#include "platform/LocalFiles.h"

#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

// Read a piece at a time: a file that holds more than it said never gets
// more room than it filled, and never more than the caller takes.
constexpr qint64 kPiece = qint64(1) << 20;

QString tooLong(qint64 maxBytes)
{
    return QStringLiteral("It is larger than %1 bytes.").arg(maxBytes);
}

#ifdef Q_OS_UNIX
// Opens a regular file with `flags` without waiting for anyone. Its name is
// looked at before it is opened, so that no pipe or device is ever opened
// (opening some devices does something), and the file opened is looked at
// again, since what the name refers to can change between a look and an
// open, but not after the open. -1 when it is not such a file.
int openRegular(const QString& path, int flags, bool mayBeMissing, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return failWith(why, kNotAFile), -1;
    } else if (!mayBeMissing || errno != ENOENT) {
        return failWith(why, FileError::SystemReason(errno)), -1;
    }
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return failWith(why, FileError::SystemReason(errno)), -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWith(why, kNotAFile), -1;
    }
    // A regular file does not block; reads and writes then go as usual.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool adopt(QFile& file, int fd, QIODevice::OpenMode mode, QString* why)
{
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failWith(why, file.errorString());
    }
    return true;
}
#endif
} // namespace

bool OpenRegularFile(QFile& file, const QString& path, QString* why)
{
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, O_RDONLY, false, why);
    return fd >= 0 && adopt(file, fd, QIODevice::ReadOnly, why);
#else
    if (!QFileInfo(path).isFile())
        return failWith(why, QFileInfo::exists(path) ? kNotAFile : QStringLiteral("No such file."));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(why, file.errorString());
    return true;
#endif
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* why)
{
    QFile file;
    if (!OpenRegularFile(file, path, why))
        return std::nullopt;
    const qint64 announced = file.size();
    if (announced > maxBytes) {
        failWith(why, tooLong(maxBytes));
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(announced) + 1);
    while (bytes.size() <= maxBytes) {
        const qsizetype at = bytes.size();
        const qint64 piece = std::min(kPiece, maxBytes + 1 - at);
        bytes.resize(at + qsizetype(piece));
        const qint64 got = file.read(bytes.data() + at, piece);
        if (got < 0) {
            failWith(why, file.errorString());
            return std::nullopt;
        }
        bytes.resize(at + qsizetype(got));
        if (got == 0)
            break;
    }
    if (bytes.size() > maxBytes) {
        failWith(why, tooLong(maxBytes));
        return std::nullopt;
    }
    bytes.squeeze();
    return bytes;
}

bool AppendToRegularFile(QFile& file, const QString& path, QString* why)
{
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, O_WRONLY | O_APPEND | O_CREAT, true, why);
    return fd >= 0 && adopt(file, fd, QIODevice::WriteOnly | QIODevice::Append, why);
#else
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return failWith(why, kNotAFile);
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return failWith(why, file.errorString());
    return true;
#endif
}

bool MakeFolder(const QString& path, QString* why)
{
    if (path.isEmpty())
        return failWith(why, QStringLiteral("No folder was named."));
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
#ifdef Q_OS_UNIX
    // Each folder from the top down, so that the reason is the system's for
    // the one that failed (QDir::mkpath only says that something did).
    qsizetype end = 0;
    while (end < absolute.size()) {
        end = absolute.indexOf(QLatin1Char('/'), end + 1);
        if (end < 0)
            end = absolute.size();
        const QByteArray name = QFile::encodeName(absolute.left(end));
        if (::mkdir(name.constData(), 0777) == 0)
            continue;
        // A folder that is there already may still say why it cannot be
        // made (a read-only disk): only one that is not there has a reason.
        const int error = errno;
        struct stat st = {};
        if (::stat(name.constData(), &st) != 0)
            return failWith(why, FileError::SystemReason(error));
        if (!S_ISDIR(st.st_mode))
            return failWith(why, FileError::SystemReason(ENOTDIR));
    }
    return true;
#else
    if (QDir().mkpath(absolute))
        return true;
    return failWith(why,
                    QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(absolute)));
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
