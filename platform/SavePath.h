#pragma once

#include <QString>

// The folder every export and template save dialog starts in: the user's
// documents folder at start-up, then the last path the user chose in one of
// them. Program-wide; not kept between runs.
namespace SavePath {

// The user's documents folder, or the home folder when there is none: a
// save dialog started in a folder that is not there offers the folder's name
// as the file's.
QString FirstFolder();

QString Last();
void SetLast(const QString& path);

} // namespace SavePath
