#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// What a recovery copy records beside the card file itself (in a small JSON
// file next to it, so the copy stays a plain card file any reader opens):
// the card's title and the file it belongs to, when the copy was made, and
// what that file looked like when the card last read or wrote it.
struct AutosaveRecord
{
    QString title;
    QString originalPath; // empty for a card never saved
    QDateTime savedAt;
    QDateTime originalModified; // invalid when unknown
    qint64 originalSize = -1;

    QByteArray ToJson() const;
    // Nothing for a file that is not such a record.
    static std::optional<AutosaveRecord> FromJson(const QByteArray& json);
};
