#pragma once

#include <QImage>
#include <QString>

namespace pagewell {

// Reads a picture file for drawing. A picture whose pixels would need more
// than `limitMB` megabytes is refused from its header, before anything is
// allocated, and the decoder itself runs under the same allocation limit, so
// a damaged or hostile file cannot make the host allocate without bound.
// Returns a null image and sets `error` on failure.
QImage ReadPicture(const QString& path, int limitMB, QString* error);

} // namespace pagewell
