#include "export/PdfPageFiles.h"

#include "platform/LocalFiles.h"
#include "platform/UserOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kBaseName = QStringLiteral("imgtmp~pdf");
const QString kExtension = QStringLiteral(".png");
const QString kFolderPrefix = QStringLiteral("greeting-pdf-");
// Held in the folder while its export runs.
const QString kLockName = QStringLiteral("export.lock");

std::unique_ptr<QLockFile> lockIn(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    // Only a lock whose process is gone is stale, however long an export runs.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

void PdfPageFiles::RemoveLeftovers(const QString& temporaryFolder)
{
    const QDir folder(temporaryFolder);
    const QFileInfoList entries = folder.entryInfoList({kFolderPrefix + QLatin1Char('*')},
                                                       QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        // Only real folders of this user's; never through a link.
        const QString path = entry.absoluteFilePath();
        if (!UserOnly::IsOwnFolder(path))
            continue;
        if (!QFileInfo::exists(QDir(path).filePath(kLockName)))
            continue; // not one of ours, or still being made
        const std::unique_ptr<QLockFile> lock = lockIn(path);
        if (!lock->tryLock(0))
            continue; // its export is still running
        lock->unlock();
        UserOnly::RemoveOwnFolder(path);
    }
}

PdfPageFiles::PdfPageFiles()
{
    // Page pictures of exports that were killed before they could remove them
    // (each up to some 100 MB at 600 DPI) go first.
    const QString temporary = LocalFiles::TemporaryFolder();
    RemoveLeftovers(temporary);
    m_folder =
        std::make_unique<QTemporaryDir>(QDir(temporary).filePath(kFolderPrefix + QStringLiteral("XXXXXX")));
    if (m_folder->isValid()) {
        m_lock = lockIn(m_folder->path());
        if (!m_lock->tryLock(0))
            m_folder.reset();
    }
}

PdfPageFiles::~PdfPageFiles()
{
    remove();
}

bool PdfPageFiles::isValid() const
{
    return m_folder && m_folder->isValid();
}

QString PdfPageFiles::folder() const
{
    return isValid() ? m_folder->path() : QString();
}

QString PdfPageFiles::basePath() const
{
    return isValid() ? m_folder->filePath(kBaseName) : QString();
}

QString PdfPageFiles::picturePath() const
{
    return isValid() ? basePath() + kExtension : QString();
}

QString PdfPageFiles::pagePath(int page) const
{
    return isValid() ? basePath() + QString::number(page) + kExtension : QString();
}

void PdfPageFiles::remove()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    if (m_folder) {
        m_folder->remove();
        m_folder.reset();
    }
}
