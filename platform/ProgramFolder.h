#pragma once

#include <QString>

// The folder the program's data files ship in: the folder of the running
// executable in a build tree, or `../share/greeting` beside it for an
// installed program. It never ends in a separator.
QString ProgramFolder();

// A data file next to the program. `name` starts with a separator, as in
// "\\Templates" or "/verse.dat"; backslashes are taken as separators.
QString ProgramFile(const QString& name);

// The folder of the libraries the program loads by name at run time (the
// PDF library): the executable's folder in a build tree, `../lib/greeting`
// beside it for an installed program.
QString ProgramLibraryFolder();

// Tests and the benchmarks point the lookup at the build folder.
void SetProgramFolderForTesting(const QString& folder);
