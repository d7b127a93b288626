#pragma once

#include "platform/WriteFailure.h"

#include <QSaveFile>
#include <QString>
#include <functional>

// A file written whole or not at all: a QSaveFile that notices every failed
// write. Qt's save file writes through a buffer whose failure at the final
// flush it does not record, and takes a short write (a full disk) for a
// success, so on a full disk it once put an empty or cut file in place of
// the user's earlier one and reported success. This one writes without a
// buffer, takes a short write for the failure it is, and never puts a file
// that missed bytes in place: commit() then discards it and returns false.
class AtomicFile : public QSaveFile, public WriteFailure
{
public:
    explicit AtomicFile(const QString& name);
    ~AtomicFile() override;

    // Always opened unbuffered, so that every write reaches the file here.
    bool open(OpenMode mode) override;
    // Puts the file in place when every byte reached it; otherwise discards
    // it, leaving an earlier file of the name as it was.
    bool commit();

    // Fills an open file; false when it could not, with the reason when it
    // has one.
    using Fill = std::function<bool(QFileDevice& file, QString& why)>;
    // Writes the file `name` whole or not at all by `fill`: an earlier file
    // of the name stays as it was unless every byte of the new one is in. On
    // failure `why` (when given) holds the reason, the system's where it
    // has one.
    static bool Write(const QString& name, const Fill& fill, QString* why = nullptr);

protected:
    qint64 writeData(const char* data, qint64 length) override;
};
