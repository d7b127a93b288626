/*
 * Holds normalised paths, newest first, and writes the list to the settings whenever Add or Remove
 * changes it. Menu texts are built from it on request.
 */
#include "app/RecentFileList.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString normalised(const QString& path)
{
    // Works on the text alone, so a file that no longer exists can still be matched and removed.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void RecentFileList::Load()
{
    m_files = Settings::RecentFiles().mid(0, kSize);
}

void RecentFileList::Add(const QString& path)
{
    const QString file = normalised(path);
    // Removed first to avoid a duplicate: adding c to a, b, c, d gives c, a, b, d.
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > kSize)
        m_files.removeLast();
    save();
}

void RecentFileList::Remove(const QString& path)
{
    if (m_files.removeAll(normalised(path)) > 0)
        save();
}

QString RecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= m_files.size())
        return QString();
    QString shown = QDir::toNativeSeparators(Abbreviate(m_files[index]));
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The number goes in first, so a "%1" within the path is not replaced.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

QString RecentFileList::Abbreviate(const QString& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString ellipsis = QStringLiteral("...");
    // Keep the start of the path (its root and first folder) and the name.
    const QString folder = info.path();
    // For a limit of 40 and a 12-character name, 24 characters remain for the head.
    const int room = maxLength - int(name.size()) - int(ellipsis.size()) - 1;
    if (room <= 0)
        return name;
    // Starting at 1 skips the root slash, so "/home/ann/cards" keeps "/home/".
    const qsizetype firstSlash = folder.indexOf(QLatin1Char('/'), 1);
    const QString head = firstSlash > 0 ? folder.left(firstSlash + 1) : folder.left(1);
    if (head.size() > room)
        return name;
    return head + ellipsis + QLatin1Char('/') + name;
}

void RecentFileList::save() const
{
    Settings::SetRecentFiles(m_files);
    Settings::Store().sync();
}
