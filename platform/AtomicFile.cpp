#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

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
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const qint64 n = QSaveFile::writeData(data + done, length - done);
        if (n <= 0) {
            // The file device's own text for a failed write is "Unknown
            // error"; the system's reason is what the user needs.
            fail(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : errorString());
            return -1;
        }
        done += n;
    }
    return length;
}

bool AtomicFile::commit()
{
    if (m_failed) {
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

void AtomicFile::fail(const QString& why)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = why.isEmpty() ? QStringLiteral("The file could not be written.") : why;
}
