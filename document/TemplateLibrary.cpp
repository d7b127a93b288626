/*
 * Finds the card templates in the user's folder and the program's, and handles their names,
 * preview paths and messages. List turns each folder's files into entries, using NameOf to pick
 * out the templates and PreviewPathFor to find the picture beside each. The remaining functions
 * serve saving and choosing a template: completing and judging a typed name, and test-reading a
 * file. Nothing is cached, so each listing reads the folders again.
 */
#include "document/TemplateLibrary.h"

#include "document/CQuindleDoc.h"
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
    // Canonical paths resolve links and "..", and are empty for a folder that does not exist,
    // which gives false here. Only the folder directly holding the path is compared, so a file in
    // a subfolder does not count.
    const QString folder = QFileInfo(UserFolder()).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == folder;
}

QString NameOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Turns away names without a dot and names that are nothing but an extension.
    if (dot <= 0)
        return QString();
    // The comparison lowers only the file's side, so the constant has to stay in lower case with
    // its leading dot.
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
    // Searched in the file name alone, so a dot in a folder's name is not taken for an extension;
    // photo.v2.jpg keeps photo.v2.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return templatePath.left(templatePath.size() - name.size()) + base + kPreviewExtension;
}

QList<Entry> List(const QString& userFolder, const QString& shippedFolder)
{
    QList<Entry> entries;
    // The user's folder comes first, so a user template hides a shipped one of the same name.
    // Turning the order round would reverse that.
    for (const bool shipped : {false, true}) {
        const QString& folder = shipped ? shippedFolder : userFolder;
        if (folder.isEmpty())
            continue;
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
        for (const QFileInfo& file : files) {
            const QString name = NameOf(file.fileName());
            if (name.isEmpty())
                continue;
            // Case is ignored here, also between two files of one folder: the first one listed
            // stays.
            const bool hidden = std::any_of(entries.cbegin(), entries.cend(), [&](const Entry& e) {
                return e.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (hidden)
                continue;
            const QString path = file.absoluteFilePath();
            entries.append(Entry{name, path, PreviewPathFor(path), shipped});
        }
    }
    // Mixes user and shipped templates into one alphabetical order, whatever their case.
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
    // Any casing of the extension counts as present, so it is not added twice.
    if (typed.endsWith(CardFile::kTemplateExtension, Qt::CaseInsensitive))
        return typed;
    return typed + CardFile::kTemplateExtension;
}

bool IsValidName(const QString& templatePath)
{
    // Only the file name is judged, not the folders before it.
    const QString name = QFileInfo(templatePath).fileName();
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

QString InvalidNameText(const QString& templatePath)
{
    // The name is shown on one line, its breaks as the spaces they would
    // have to be.
    return QStringLiteral(
               "A template's name cannot hold a line break:\n\"%1\"\n\nPlease choose another name.")
        .arg(QFileInfo(templatePath).fileName().simplified());
}

FileOutcome Check(const QString& templatePath)
{
    // Reads into a card of its own that is dropped on return, so the user's open card is not
    // touched and only the outcome is kept.
    CQuindleDoc card;
    return CardFile::Read(templatePath, card);
}

QString DamagedText(const QString& templatePath)
{
    return QStringLiteral("The template %1 is damaged and cannot be used.\nPlease choose another template.")
        .arg(QDir::toNativeSeparators(templatePath));
}

} // namespace TemplateLibrary
