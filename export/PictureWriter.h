#pragma once

#include "platform/FileOutcome.h"
#include "platform/Prompt.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QFileDevice;

// Writes an exported picture (a printable sheet, a section) to a file, with
// the encoder its extension names. Used by the picture export, the web page,
// the mail attachment and the pages of a PDF export. It asks and tells
// nothing: the window asks before a file is replaced (OverwriteQuestion) and
// shows the Messages of the outcome.
class PictureWriter
{
public:
    // The file name for `path` and `index`: the path without its extension,
    // the decimal index when it is 0 or more, a point and the extension. So
    // card.png with index 1 is card1.png, and a path without an extension
    // ends in a point.
    static QString IndexedPath(const QString& path, int index);

    // The extension of the file name in `path` (without the point; empty if none).
    static QString Extension(const QString& path);

    // The Qt image format for an extension, compared lower-cased: "jpeg" for
    // jpg and jpeg, "gif", "tiff" for tif and tiff, "png", and "bmp" for
    // anything else.
    static QByteArray FormatForExtension(const QString& extension);

    // Writes `picture` under IndexedPath(path, index). An existing file is
    // replaced only once the new one is complete, so a failure (CannotWrite,
    // with the reason) never destroys the earlier file.
    static FileOutcome Write(const QString& path, const QImage& picture, int index = -1);

    // Writes `picture` to the file `name`, in the format its extension
    // names, without asking or telling anything. The file is replaced only
    // once the new one is complete. On failure returns false and puts the
    // reason (the system's, where it has one) into `why`.
    static bool Save(const QString& name, const QImage& picture, QString* why = nullptr);

    // Encodes `picture` into the open `file` in the format the extension of
    // `name` names. On failure returns false and puts the encoder's reason
    // into `why`; a file that notices failed writes may know a better one.
    static bool Encode(const QString& name, const QImage& picture, QFileDevice& file, QString& why);

    // "Failed to save." and, on a line of its own, the reason.
    static QString FailedText(const QString& why);
    // What the window shows for the outcome of a picture written: nothing
    // when it was, FailedText when it was not.
    static QList<Prompt::Message> Messages(const FileOutcome& outcome);

    static const QString kFailedText;
    static QString OverwriteQuestion(const QString& name);
};
