#pragma once

#include <QString>
#include <QStringList>

// The clip-art: pieces of the public-domain Open Clip Art Library (as the
// openclipart-svg package installs it) rendered to PNG with a transparent
// background, into Graphics/<theme>/<name>.png. The list says which file
// becomes which piece:
//
//     theme "Party"
//     art "Balloons" recreation/party/balloons_01.svg
//
// Options of `art`: long=N, the long side in pixels (500).
namespace ClipArtMaker {

// Where the package puts its SVG files.
QString DefaultSvgFolder();

// Renders every piece of `listFile` into `outputFolder`/Graphics, which it
// empties first. Returns the number of pieces. Throws SourceError.
int Make(const QString& listFile, const QString& svgFolder, const QString& outputFolder);

// For choosing pieces: renders each SVG small into `outputFolder`, named by
// its place in `svgFiles` (0001.png ...). Files that do not render are left out.
void Sketch(const QStringList& svgFiles, const QString& outputFolder);

} // namespace ClipArtMaker
