#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes a picture as a GIF file with giflib, its colours chosen by
// ColorQuantizer. GIF pictures are at most 65535 pixels on a side.
class GifWriter
{
public:
    // Writes `picture` to the open `device`. Returns false (and a reason in
    // `error`) when the picture is null or too large or the device refuses.
    static bool Write(const QImage& picture, QIODevice& device, QString* error = nullptr);
};
