#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// The few things about local files that Qt leaves to the system.
namespace LocalFiles {

// Opens `path` for reading when it names a regular file (or a link to one).
// A pipe, a device or a socket is refused without waiting for it: opening a
// pipe for reading would block until someone writes into it. On failure
// returns false and puts the system's reason into `why`.
bool OpenRegularFile(QFile& file, const QString& path, QString* why = nullptr);

// The whole of `path` when it names a regular file (or a link to one) of at
// most `maxBytes` bytes: what is refused is refused as OpenRegularFile
// refuses it, without waiting. The bytes actually read are counted, not the
// size the system reports (a file of /proc reports none and holds more), so
// never more than `maxBytes` + 1 of them are read. Every file the program
// reads from the user's folders, from its own data or from its command line
// is read through here or through OpenRegularFile. Nothing (with the reason
// in `why`) when the file cannot be read or is longer.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* why = nullptr);

// Opens `path` for adding to its end when it names a regular file (or a link
// to one), or makes it when nothing has that name. As for reading, a pipe or
// a device is refused without waiting for a reader.
bool AppendToRegularFile(QFile& file, const QString& path, QString* why = nullptr);

// Makes the folder `path` with the folders above it that are missing. False
// when it cannot, with the system's reason for the first folder that could
// not be made ("Permission denied", "Not a directory").
bool MakeFolder(const QString& path, QString* why = nullptr);

// The folder for temporary files: $TMPDIR when that is a folder, else the
// system's own (/tmp). A TMPDIR naming nothing would otherwise put private
// folders relative to the current folder.
QString TemporaryFolder();

} // namespace LocalFiles
