#pragma once

#include <QString>
#include <QtGlobal>

// What only the user running the program may reach: folders of theirs that
// nobody else can enter, and the user at the other end of a local socket.
namespace UserOnly {

// True when `path` is a folder (not a link to one) that belongs to this
// user and that nobody else may enter, read or write.
bool IsPrivateFolder(const QString& path);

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
