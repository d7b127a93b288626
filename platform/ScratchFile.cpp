/*
 * Sends the writes that QFile hands down through WriteFailure::writeFully and records a failed
 * open as well, with QFile's own error text.
 */
#include "platform/ScratchFile.h"

ScratchFile::ScratchFile(const QString& name) : QFile(name) {}

bool ScratchFile::open(OpenMode mode)
{
    if (!QFile::open(mode | QIODevice::Unbuffered)) {
        fail(errorString());
        return false;
    }
    return true;
}

qint64 ScratchFile::writeData(const char* data, qint64 length)
{
    return writeFully(*this, [this](const char* d, qint64 n) { return QFile::writeData(d, n); }, data, length);
}
