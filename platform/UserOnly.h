#pragma once

#include <QString>
#include <QtGlobal>

// What only the user running the program may reach: folders of theirs that
// nobody else can enter, and the user at the other end of a local socket.
namespace UserOnly {

// True when `path` is a folder (not a link to one) that belongs to this
// user and that nobody else may enter, read or write.
bool IsPrivateFolder(const QString& path);

// True when `path` is a folder (not a link to one) that belongs to this
// user, whoever else may look into it: the folders the program makes for
// itself among the user's files. A link there is somebody's way to another
// folder, which is not the program's to clear.
bool IsOwnFolder(const QString& path);

// True when `path` is a regular file (not a link to one) of this user's.
bool IsOwnFile(const QString& path);

// Removes `path` and everything in it when it is such a folder, and nothing
// at all otherwise. Links in it go as links: what they lead to stays. False
// when it was not such a folder or could not be removed whole.
bool RemoveOwnFolder(const QString& path);

// Makes `path` such a folder: creates it (and its parents) when missing,
// and takes the group's and others' rights away from a folder of this
// user's. False (with the reason in `why`) when the path is a link, not a
// folder, or another user's.
bool EnsurePrivateFolder(const QString& path, QString* why = nullptr);

// True when the process at the other end of the connected local socket
// `descriptor` runs as this user; false when it runs as another or the
// system cannot tell. (Windows has no such sockets: Qt's local sockets are
// named pipes there, opened to this user only, and this answers true.)
bool PeerIsThisUser(qintptr descriptor);

} // namespace UserOnly
