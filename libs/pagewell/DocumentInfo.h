#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pagewell {

// What a PDF tells about itself in its information dictionary.
struct DocumentInfo
{
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;
    QString producer;
    QDateTime created;
};

// Qt's PDF writer fills the information dictionary itself and names itself as
// the producer. This makes the bytes of an incremental update that replaces
// that dictionary with `info`: appended to the finished file (whose last
// bytes are `tail` and whose length is `fileSize`) they give a valid PDF in
// which every reader sees our values. Returns an empty array and sets `error`
// when the tail is not the end of a PDF with a classic cross-reference table.
QByteArray InfoUpdate(const QByteArray& tail, qint64 fileSize, const DocumentInfo& info, QString* error);

// A text as a PDF text string (UTF-16BE with its byte-order mark, in hex, so
// no character needs escaping).
QByteArray PdfTextString(const QString& text);

// A time as a PDF date, "D:YYYYMMDDHHmmSS+HH'mm'".
QByteArray PdfDate(const QDateTime& time);

} // namespace pagewell
