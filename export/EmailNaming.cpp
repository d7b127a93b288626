/*
 * Checks the name given for an e-mail picture and turns it into the path the picture is written
 * to. Problem has to pass first: PicturePath trims the name in the same way but checks nothing
 * itself. The save dialog's entry numbers count from 1 and are turned into positions in the
 * extension list.
 */
#include "export/EmailNaming.h"

#include "export/PictureWriter.h"

#include <QDir>

namespace {

const QString kForbidden = QStringLiteral("\\/:*?'\"<>|");
// Kept in the order of SaveFilters, since FilterExtension finds an entry's extension by its
// position.
const QStringList kFilterExtensions = {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                       QStringLiteral("gif"), QStringLiteral("tif")};

} // namespace

namespace EmailNaming {

QString Problem(const QString& name, bool sendLater)
{
    const QString n = name.trimmed();
    if (sendLater) {
        // A full path: a name alone would land wherever the program happens to run.
        if (n.isEmpty() || !QDir::isAbsolutePath(n) || n.endsWith(QLatin1Char('/')))
            return kSaveToFileText;
        return QString();
    }
    if (n.isEmpty())
        return kBadNameText;
    for (QChar c : n) {
        // Values below 0x20 are control characters, such as a tab inside the name, which trimming
        // leaves.
        if (kForbidden.contains(c) || c.unicode() < 0x20)
            return kBadNameText;
    }
    if (n.size() > kLongestName)
        return kLongNameText;
    return QString();
}

QStringList SaveFilters()
{
    return {QStringLiteral("PNG image(*.png)"), QStringLiteral("Bitmap image(*.bmp)"),
            QStringLiteral("JPEG image(*.jpg)"), QStringLiteral("GIF image(*.gif)"),
            QStringLiteral("Tiff image(*.tif)")};
}

QString FilterExtension(int filter)
{
    // Entry 2 reads index 1, "bmp"; a number outside 1 to 5 gives "png".
    return kFilterExtensions.value(filter - 1, kFilterExtensions.first());
}

QString AfterSaveDialog(const QString& chosen, int filter)
{
    const QString ext = PictureWriter::Extension(chosen).toLower();
    if (!ext.isEmpty() && kFilterExtensions.contains(ext))
        return chosen;
    // Entry 3 turns "card.xyz" into "card.xyz.jpg".
    return chosen + QLatin1Char('.') + FilterExtension(filter);
}

QString PicturePath(const QString& name, bool sendLater, const QString& attachmentFolder)
{
    const QString n = name.trimmed();
    if (sendLater)
        return PictureWriter::Extension(n).isEmpty() ? n + QStringLiteral(".png") : n;
    return attachmentFolder + QLatin1Char('/') + n + QStringLiteral(".png");
}

} // namespace EmailNaming
