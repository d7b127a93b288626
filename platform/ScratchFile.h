#pragma once

#include "platform/WriteFailure.h"

#include <QFile>
#include <QString>

// A private temporary file of the program's own (a PDF page picture in its
// own folder), written in place: every failed write is noticed as AtomicFile
// notices it, but nothing is put in place by a rename or synced to the disk,
// which a file that is read back and removed within one export has no use
// for (a 600 DPI page picture is 100 MB; its sync took longer than rendering
// half the sheet). AtomicFileSet writes the files of a set through it beside
// their names and syncs and renames them itself.
class ScratchFile : public QFile, public WriteFailure
{
public:
    explicit ScratchFile(const QString& name);

    // Always opened unbuffered, so that every write reaches the file here.
    bool open(OpenMode mode) override;

protected:
    qint64 writeData(const char* data, qint64 length) override;
};
