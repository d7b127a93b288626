#pragma once

#include <QString>

// Who the program is: the names it shows and its version. The version is the
// build's own (the project version in CMakeLists.txt).
namespace ProgramInfo {

inline const QString kVersion = QStringLiteral(GREETING_VERSION);
// The executable's name, as the command line and the desktop know it.
inline const QString kExecutable = QStringLiteral("greeting");
inline const QString kDisplayName = QStringLiteral("Quenlow Mirthel");
// The desktop's name of the program: its .desktop entry, AppStream id and
// icon are named so.
inline const QString kDesktopId = QStringLiteral(GREETING_APP_ID);

// "greeting (Quenlow Mirthel) 5.5.0": what --version prints.
inline QString VersionLine()
{
    return QStringLiteral("%1 (%2) %3").arg(kExecutable, kDisplayName, kVersion);
}

} // namespace ProgramInfo
