#include "document/TemplateLibrary.h"

#include "document/CardFile.h"
#include "platform/LocalFiles.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace TemplateLibrary {

QString ShippedFolder()
{
    return ProgramFile(QStringLiteral("/Templates"));
}

QString UserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Templates");
}

bool MakeUserFolder(QString* why)
{
    return LocalFiles::MakeFolder(UserFolder(), why);
}

bool IsInUserFolder(const QString& path)
{
    const QString folder = QFileInfo(UserFolder()).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == folder;
}

QString NameOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    if (fileName.mid(dot).toLower() != CardFile::kTemplateExtension)
        return QString();
    return fileName.left(dot);
}

QString PreviewPathFor(const QString& templatePath)
{
    const QString& ext = CardFile::kTemplateExtension;
    if (templatePath.endsWith(ext, Qt::CaseInsensitive))
        return templatePath.chopped(ext.size()) + kPreviewExtension;
    // Not a template name: replace whatever extension the file has.
    const QString name = QFileInfo(templatePath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return templatePath.left(templatePath.size() - name.size()) + base + kPreviewExtension;
}

QList<Entry> List(const QString& userFolder, const QString& shippedFolder)
{
    QList<Entry> entries;
    for (const bool shipped : {false, true}) {
        const QString& folder = shipped ? shippedFolder : userFolder;
        if (folder.isEmpty())
            continue;
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
        for (const QFileInfo& file : files) {
            const QString name = NameOf(file.fileName());
            if (name.isEmpty())
                continue;
            const bool hidden = std::any_of(entries.cbegin(), entries.cend(), [&](const Entry& e) {
                return e.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (hidden)
                continue;
            const QString path = file.absoluteFilePath();
            entries.append(Entry{name, path, PreviewPathFor(path), shipped});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QList<Entry> List()
{
    return List(UserFolder(), ShippedFolder());
}

QString CompletePath(const QString& typed)
{
    if (typed.endsWith(CardFile::kTemplateExtension, Qt::CaseInsensitive))
        return typed;
    return typed + CardFile::kTemplateExtension;
}

} // namespace TemplateLibrary
