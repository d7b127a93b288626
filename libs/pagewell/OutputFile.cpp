#include "OutputFile.h"

#include <cerrno>
#include <cstring>

namespace pagewell {

bool WriteChecked(QIODevice& out, const QByteArray& bytes, QString& failure)
{
    errno = 0;
    if (out.write(bytes) == bytes.size())
        return true;
    failure = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : out.errorString();
    if (failure.isEmpty())
        failure = QStringLiteral("The bytes were not all written.");
    return false;
}

namespace {
// The trailer of a finished document is far shorter than this.
constexpr qsizetype kTailSize = 4096;
} // namespace

OutputFile::OutputFile(const QString& path) : m_file(path) {}

// A QSaveFile that is destroyed before its commit removes its temporary file.
OutputFile::~OutputFile() = default;

bool OutputFile::start()
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail(m_file.errorString());
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::checkpoint()
{
    errno = 0;
    if (!m_failed && !m_file.flush())
        fail(systemReason());
    return !m_failed;
}

QString OutputFile::systemReason() const
{
    // A failed write of the file device tells only "Unknown error"; the
    // system's own reason (a full disk, a quota) is what the user needs.
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return m_file.errorString();
}

bool OutputFile::commit()
{
    if (!checkpoint()) {
        discard();
        return false;
    }
    QIODevice::close();
    if (!m_file.commit()) {
        fail(m_file.errorString());
        return false;
    }
    return true;
}

void OutputFile::discard()
{
    QIODevice::close();
    if (m_file.isOpen()) {
        // A cancelled commit removes the temporary file and leaves the target untouched.
        m_file.cancelWriting();
        m_file.commit();
    }
}

qint64 OutputFile::readData(char*, qint64)
{
    return -1;
}

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    errno = 0;
    const qint64 done = m_file.write(data, size);
    if (done != size) {
        fail(systemReason());
        return -1;
    }
    m_written += size;
    if (size >= kTailSize) {
        m_tail = QByteArray(data + size - kTailSize, kTailSize);
    } else {
        m_tail.append(data, size);
        if (m_tail.size() > kTailSize)
            m_tail.remove(0, m_tail.size() - kTailSize);
    }
    return size;
}

void OutputFile::fail(const QString& why)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = why;
}

} // namespace pagewell
