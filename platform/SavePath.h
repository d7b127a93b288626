#pragma once

#include <QString>

// The folder every export and template save dialog starts in: the user's
// documents folder at start-up, then the last path the user chose in one of
// them. Program-wide; not kept between runs.
namespace SavePath {

QString Last();
void SetLast(const QString& path);

} // namespace SavePath
