#pragma once

#include <QString>
#include <functional>

class QIODevice;

// The first failed write of a file and the system's reason for it, for the
// files that notice every failure (AtomicFile, ScratchFile). A failed write
// of Qt's file devices tells only "Unknown error", and a short write (a full
// disk) none at all.
class WriteFailure
{
public:
    bool failed() const { return m_failed; }
    // The system's reason for the first failure ("No space left on device").
    QString failure() const { return m_failure; }

protected:
    // Writes all `length` bytes through `write` (the file's own writeData,
    // which may take them in parts); a part refused is the failure it is,
    // with the file's error text when the system gives no reason. Returns
    // `length`, or -1, also once anything failed before.
    qint64 writeFully(const QIODevice& file, const std::function<qint64(const char*, qint64)>& write,
                      const char* data, qint64 length);
    void fail(const QString& why);

private:
    bool m_failed = false;
    QString m_failure;
};
