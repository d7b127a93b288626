#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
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

// What the trailer of a finished document says.
struct Trailer
{
    qint64 size = 0;       // one more than the largest object number
    qint64 root = 0;       // the catalogue's object
    qint64 info = 0;       // the information dictionary's object
    qint64 startxref = 0;  // where the last cross-reference table is
};

// Reads the trailer from `tail`, the last bytes of a finished PDF with a
// classic cross-reference table. False, with `error` set, when it is not one.
bool ReadTrailer(const QByteArray& tail, Trailer* trailer, QString* error);

// Qt's PDF writer fills the information dictionary itself and names itself
// as the producer, and draws pictures its own way. The document is finished
// by an incremental update appended to it: objects that take the place of
// the ones of the same numbers (every reader sees only the newest), then
// this ending, which lists where each of them is (`offsets`: object number
// to its position in the file) and points back to the document's own table.
QByteArray InfoObject(qint64 number, const DocumentInfo& info);
QByteArray UpdateEnding(const Trailer& trailer, const QMap<qint64, qint64>& offsets, qint64 xrefAt);

// A text as a PDF text string (UTF-16BE with its byte-order mark, in hex, so
// no character needs escaping).
QByteArray PdfTextString(const QString& text);

// A time as a PDF date, "D:YYYYMMDDHHmmSS+HH'mm'".
QByteArray PdfDate(const QDateTime& time);

} // namespace pagewell
