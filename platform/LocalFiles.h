#pragma once

#include <QString>

class QFile;

// The few things about local files that Qt leaves to the system.
namespace LocalFiles {

// Opens `path` for reading when it names a regular file (or a link to one).
// A pipe, a device or a socket is refused without waiting for it: opening a
// pipe for reading would block until someone writes into it. On failure
// returns false and puts the system's reason into `why`.
bool OpenRegularFile(QFile& file, const QString& path, QString* why = nullptr);

// The folder for temporary files: $TMPDIR when that is a folder, else the
// system's own (/tmp). A TMPDIR naming nothing would otherwise put private
// folders relative to the current folder.
QString TemporaryFolder();

} // namespace LocalFiles
