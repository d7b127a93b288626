/*
 * Compares the parsed scheme with a short list, so that a drive letter, which can parse as a
 * scheme, still means a local file.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

bool ShellOpen(const QString& pathOrAddress)
{
    const QUrl asUrl(pathOrAddress, QUrl::StrictMode);
    const QString scheme = asUrl.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        return QDesktopServices::openUrl(asUrl);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrAddress));
}
