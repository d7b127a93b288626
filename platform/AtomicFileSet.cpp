#include "platform/AtomicFileSet.h"

#include "platform/FileError.h"

#include "platform/ScratchFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A name beside `target` that no file has yet, the way a save file names
// its temporary file: the target's name and six letters or digits.
QString temporaryBeside(const QString& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

} // namespace

AtomicFileSet::~AtomicFileSet()
{
    if (!m_committed)
        removeTemporaries();
}

bool AtomicFileSet::fail(const QString& name, const QString& why)
{
    if (m_failure.isEmpty()) {
        m_failure = why.isEmpty() ? QStringLiteral("The file could not be written.") : why;
        m_failedName = name;
    }
    return false;
}

void AtomicFileSet::removeTemporaries()
{
    for (const File& f : std::as_const(m_files))
        QFile::remove(f.temporary);
    m_files.clear();
}

bool AtomicFileSet::write(const QString& name, const std::function<bool(QFileDevice&, QString&)>& fill,
                          QString& why)
{
    const auto refuse = [&](const QString& reason) {
        fail(name, reason);
        why = m_failure;
        return false;
    };
    if (failed() || m_committed)
        return refuse(m_failure);

    // The same checks as a save file's, with its words.
    QFileInfo existing(name);
    if (existing.exists() && !existing.isWritable())
        return refuse(QStringLiteral("Existing file %1 is not writable").arg(name));
    if (existing.isDir())
        return refuse(QStringLiteral("Filename refers to a directory"));
    QString target = name;
    if (existing.isSymLink()) {
        int depth = 128;
        while (--depth && existing.isSymLink())
            existing.setFile(existing.symLinkTarget());
        if (depth > 0)
            target = existing.filePath();
    }

    ScratchFile file(temporaryBeside(target));
    for (int tries = 0; !file.open(QIODevice::WriteOnly | QIODevice::NewOnly); ++tries) {
        if (tries == 100 || !QFileInfo::exists(file.fileName()))
            return refuse(file.failure());
        file.setFileName(temporaryBeside(target));
    }
    m_files.append({name, target, file.fileName()});

    QString reason;
    if (!fill(file, reason) || file.failed())
        return refuse(file.failed() ? file.failure() : (reason.isEmpty() ? file.errorString() : reason));
    if (existing.exists())
        file.setPermissions(existing.permissions());
    // Every byte on the disk before anything is put in place; a full disk
    // or a quota may only tell here.
    if (::fsync(file.handle()) != 0)
        return refuse(FileError::SystemReason(errno));
    file.close();
    return true;
}

bool AtomicFileSet::commit()
{
    if (m_committed)
        return true;
    if (failed()) {
        removeTemporaries();
        return false;
    }
    // A rename within a folder replaces the earlier file in one step; it
    // fails only when the folder changed under the export (made read-only,
    // mounted read-only), which leaves the files renamed before in place.
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const File& f = m_files[i];
        if (std::rename(QFile::encodeName(f.temporary).constData(),
                        QFile::encodeName(f.target).constData()) != 0) {
            fail(f.name, FileError::SystemReason(errno));
            m_files.remove(0, i);
            removeTemporaries();
            return false;
        }
    }
    m_files.clear();
    m_committed = true;
    return true;
}
