/*
 * Checks who owns folders, files and the far end of a local socket, and makes or removes folders
 * of the user's own. On Unix the answers rest on lstat, which looks at a link itself and not at
 * its target, and on the effective user id; elsewhere they rest on Qt's file information.
 * RemoveOwnFolder is shared by both branches and asks the IsOwnFolder of its platform first.
 */
#include "platform/UserOnly.h"

#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace UserOnly {

namespace {
// Returns false whatever happens, so a caller can give the reason and fail in one statement. `why`
// may be null.
bool failFor(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}
} // namespace

#ifdef Q_OS_UNIX

bool IsPrivateFolder(const QString& path)
{
    struct stat st = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mask 077 holds the rights of the group and of others: mode 0700 leaves 0 and passes,
    // 0750 leaves 050 and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool IsOwnFolder(const QString& path)
{
    struct stat st = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsOwnFile(const QString& path)
{
    struct stat st = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool EnsurePrivateFolder(const QString& path, QString* why)
{
    if (path.isEmpty())
        return failFor(why, QStringLiteral("No folder was named."));
    const QByteArray name = QFile::encodeName(path);
    // The result is not looked at: when a parent cannot be made, the mkdir below fails as well and
    // supplies the system's reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The mode is given at creation, so a new folder is never open to others, not even for a
    // moment. One that exists already goes on to the same checks as a new one.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return failFor(why, FileError::SystemReason(errno));
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return failFor(why, FileError::SystemReason(errno));
    if (!S_ISDIR(st.st_mode))
        return failFor(why, QStringLiteral("%1 is not a folder.").arg(path));
    if (st.st_uid != ::geteuid())
        return failFor(why, QStringLiteral("%1 belongs to another user.").arg(path));
    // chmod follows links, so the tests for type and owner have to come before it.
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return failFor(why, FileError::SystemReason(errno));
    return true;
}

bool PeerIsThisUser(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
#if defined(SO_PEERCRED)
    struct ucred peer = {};
    socklen_t length = sizeof peer;
    // getsockopt reports in `length` how much it filled in; any other size than the structure's
    // counts as no answer.
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0)
        return false;
    return uid == ::geteuid();
#endif
}

#else

// Elsewhere the local socket is a named pipe that Qt opens to this user only.
bool IsPrivateFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool IsOwnFolder(const QString& path)
{
    const QFileInfo folder(path);
    return !path.isEmpty() && folder.isDir() && !folder.isSymLink();
}

bool IsOwnFile(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && !file.isSymLink();
}

bool EnsurePrivateFolder(const QString& path, QString* why)
{
    if (QDir().mkpath(path))
        return true;
    return failFor(why, QStringLiteral("%1 cannot be made.").arg(path));
}

bool PeerIsThisUser(qintptr)
{
    return true;
}

#endif

bool RemoveOwnFolder(const QString& path)
{
    // Qt empties a folder without following the links in it, but it would
    // empty the folder a link names as readily as a folder of its own.
    if (!IsOwnFolder(path))
        return false;
    return QDir(path).removeRecursively();
}

} // namespace UserOnly
