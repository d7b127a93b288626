#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace pagewell {

// Writes `bytes` to `out` whole. On a short or failed write returns false and
// puts the system's reason into `failure` (a device tells "Unknown error" of
// a short write, as on a full disk, which is not what the user needs).
bool WriteChecked(QIODevice& out, const QByteArray& bytes, QString& failure);

// The device the PDF writer writes into. It passes everything on to a
// QSaveFile, so the finished file replaces an older one only when it is
// complete, counts the bytes (the offsets of the document's tail depend on
// them), keeps the last bytes written (the trailer, read back when the
// document's information is updated) and remembers the first write error,
// which the PDF writer itself would ignore.
class OutputFile : public QIODevice
{
public:
    explicit OutputFile(const QString& path);
    ~OutputFile() override;

    // Creates the temporary file beside the target and opens this device.
    bool start();
    // Pushes buffered bytes to the file; false once any write has failed.
    bool checkpoint();
    // Finishes the file and puts it in place of the target.
    bool commit();
    // Throws away everything written; the target stays as it was.
    void discard();

    bool failed() const { return m_failed; }
    QString failure() const { return m_failure; }
    qint64 written() const { return m_written; }
    const QByteArray& tail() const { return m_tail; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(const QString& why);
    // Why the last write or flush failed.
    QString systemReason() const;

    QSaveFile m_file;
    qint64 m_written = 0;
    QByteArray m_tail;
    bool m_failed = false;
    QString m_failure;
};

} // namespace pagewell
