/*
 * Repeats a file's write until all bytes are taken and keeps the first failure, after which
 * further writes are refused at once.
 */
#include "platform/WriteFailure.h"

#include "platform/FileError.h"

#include <QIODevice>
#include <cerrno>
#include <cstring>

qint64 WriteFailure::writeFully(const QIODevice& file,
                                const std::function<qint64(const char*, qint64)>& write, const char* data,
                                qint64 length)
{
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < length) {
        // Cleared before each part, so that an older error is not taken for the reason of this
        // one.
        errno = 0;
        const qint64 n = write(data + done, length - done);
        // Zero bytes taken is a failure too; going on would repeat the same write without end.
        if (n <= 0) {
            fail(errno != 0 ? FileError::SystemReason(errno) : file.errorString());
            return -1;
        }
        done += n;
    }
    return length;
}

void WriteFailure::fail(const QString& why)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = why.isEmpty() ? QStringLiteral("The file could not be written.") : why;
}
