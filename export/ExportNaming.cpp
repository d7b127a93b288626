/*
 * Decides an export's file name and type from what the user typed or chose. AfterBrowse and
 * FromTypedName both go through named, where a known extension in the name outranks the dialog
 * entry or the command; those only fill in for a missing or unknown one. Entry numbers count from
 * 1 and depend on the order of the lists here.
 */
#include "export/ExportNaming.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Must follow the first six entries of BrowseFilters, as FilterExtension looks up by position.
// "jpeg" has no entry of its own, so isKnown adds it.
const QStringList kExtensions = {QStringLiteral("pdf"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                 QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("tif")};

bool isKnown(const QString& ext)
{
    return kExtensions.contains(ext) || ext == QLatin1String("jpeg");
}

// The extension after the last point of the file name itself (not of a folder).
QString extensionOf(const QString& path)
{
    // With the folder part left out, "/my.cards/birthday" has no extension.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

ExportChoice named(const QString& path, const QString& fallbackType)
{
    ExportChoice c;
    const QString ext = extensionOf(path);
    if (!ext.isEmpty() && isKnown(ext)) {
        // "Card.PDF" keeps its spelling as the file name while the type becomes "pdf".
        c.fileName = path;
        c.outputType = ext;
    } else {
        c.fileName = path + QLatin1Char('.') + fallbackType;
        c.outputType = fallbackType;
    }
    c.pictureOutput = c.outputType != QLatin1String("pdf");
    return c;
}

} // namespace

namespace ExportNaming {

QStringList BrowseFilters()
{
    return {QStringLiteral("PDF file(*.pdf)"),   QStringLiteral("Bitmap image(*.bmp)"),
            QStringLiteral("JPEG image(*.jpg)"), QStringLiteral("GIF image(*.gif)"),
            QStringLiteral("PNG image(*.png)"),  QStringLiteral("Tiff image(*.tif)"),
            QStringLiteral("PDF (vector)(*.pdf)")};
}

int PreselectedFilter(const QString& outputType)
{
    return outputType == QLatin1String("pdf") ? 1 : 3;
}

// The entry of the PDF of drawings, after the six of the sheet pictures.
constexpr int kVectorFilter = 7;

QString FilterExtension(int filter)
{
    // Tested first because kExtensions has no seventh item.
    if (filter == kVectorFilter)
        return QStringLiteral("pdf");
    return (filter >= 1 && filter <= kExtensions.size()) ? kExtensions[filter - 1] : QStringLiteral("jpg");
}

QString BrowseStart(const QString& last, const QString& cardTitle)
{
    // A folder that is not there would be taken for the file's name.
    QString folder = QDir::homePath();
    const QFileInfo lastInfo(last);
    if (!last.isEmpty() && lastInfo.isDir())
        folder = lastInfo.absoluteFilePath();
    else if (!last.isEmpty() && QFileInfo(lastInfo.absolutePath()).isDir())
        folder = lastInfo.absolutePath();
    QString name = cardTitle;
    for (const QString& ext : {QStringLiteral(".mrtc"), QStringLiteral(".mrtt")}) {
        if (name.endsWith(ext, Qt::CaseInsensitive))
            name.chop(ext.size());
    }
    // A slash in the title would otherwise be read as a folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // With no name, the closing slash keeps the last folder from being read as a file name.
    return QDir(folder).filePath(name) + (name.isEmpty() ? QStringLiteral("/") : QString());
}

ExportChoice AfterBrowse(const QString& chosen, int filter)
{
    ExportChoice c = named(chosen, FilterExtension(filter));
    // Entry 7 with the name "card.png" gives a PNG picture, so vector stays false.
    c.vector = filter == kVectorFilter && !c.pictureOutput;
    return c;
}

ExportChoice FromTypedName(const QString& typed, const QString& commandType)
{
    return named(typed.trimmed(),
                 commandType == QLatin1String("pdf") ? QStringLiteral("pdf") : QStringLiteral("jpg"));
}

} // namespace ExportNaming
