#include "platform/AtomicFile.h"

AtomicFile::AtomicFile(const QString& name) : QSaveFile(name) {}

// A save file that goes uncommitted removes its temporary file.
AtomicFile::~AtomicFile() = default;

bool AtomicFile::open(OpenMode mode)
{
    if (!QSaveFile::open(mode | QIODevice::Unbuffered)) {
        fail(errorString());
        return false;
    }
    return true;
}

qint64 AtomicFile::writeData(const char* data, qint64 length)
{
    return writeFully(*this, [this](const char* d, qint64 n) { return QSaveFile::writeData(d, n); }, data, length);
}

bool AtomicFile::Write(const QString& name, const Fill& fill, QString* why)
{
    AtomicFile file(name);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.failure();
    } else {
        if (fill(file, reason) && file.commit())
            return true;
        file.cancelWriting();
        // A device that refused bytes (a full disk) knows the better reason.
        if (file.failed() || reason.isEmpty())
            reason = file.failed() ? file.failure() : file.errorString();
    }
    if (why)
        *why = reason;
    return false;
}

bool AtomicFile::commit()
{
    if (failed()) {
        cancelWriting();
        QSaveFile::commit(); // discards the temporary file
        return false;
    }
    if (!QSaveFile::commit()) {
        fail(errorString());
        return false;
    }
    return true;
}
