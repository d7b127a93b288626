/*
 * Turns the facts kept beside a recovery copy into a small JSON object and back. Both directions
 * share one set of keys; an unknown file time or size is left out and comes back as an invalid
 * time or -1.
 */
#include "app/AutosaveRecord.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kTitle = QStringLiteral("title");
const QString kPath = QStringLiteral("path");
const QString kSaved = QStringLiteral("saved");
const QString kFileModified = QStringLiteral("fileModified");
const QString kFileSize = QStringLiteral("fileSize");
} // namespace

QByteArray AutosaveRecord::ToJson() const
{
    QJsonObject o;
    o.insert(kTitle, title);
    o.insert(kPath, originalPath);
    // In UTC the text ends in Z, so it names the same moment in whatever time zone it is read.
    o.insert(kSaved, savedAt.toUTC().toString(Qt::ISODateWithMs));
    if (originalModified.isValid())
        o.insert(kFileModified, originalModified.toUTC().toString(Qt::ISODateWithMs));
    // Written as text so that a 64-bit size keeps every digit; a double is exact only up to 2^53.
    if (originalSize >= 0)
        o.insert(kFileSize, QString::number(originalSize));
    return QJsonDocument(o).toJson();
}

std::optional<AutosaveRecord> AutosaveRecord::FromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    AutosaveRecord r;
    r.title = o.value(kTitle).toString();
    r.originalPath = o.value(kPath).toString();
    r.savedAt = QDateTime::fromString(o.value(kSaved).toString(), Qt::ISODateWithMs);
    r.originalModified = QDateTime::fromString(o.value(kFileModified).toString(), Qt::ISODateWithMs);
    bool ok = false;
    const qint64 size = o.value(kFileSize).toString().toLongLong(&ok);
    // A failed conversion yields 0, which is also the size of an empty file, so ok decides.
    r.originalSize = ok ? size : -1;
    return r;
}
