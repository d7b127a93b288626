/*
 * Makes the byte strings for finishing a PDF by an appended update, without touching a file
 * itself. ReadTrailer comes first: its `info` is the object number an InfoObject replacement has
 * to carry, and its `startxref` becomes the /Prev link that UpdateEnding writes. The caller keeps
 * track of where each appended object lands and passes those positions in.
 */
#include "DocumentInfo.h"

#include <QRegularExpression>
#include <cstdlib>

namespace pagewell {

namespace {

// The last match wins, so that later entries in an updated file outrank earlier ones. `pattern`
// needs one capture group of digits; a number too large for 64 bits fails.
bool findNumber(const QByteArray& text, const char* pattern, qint64* value)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    QRegularExpressionMatchIterator it = re.globalMatch(QString::fromLatin1(text));
    QRegularExpressionMatch last;
    while (it.hasNext())
        last = it.next();
    if (!last.hasMatch())
        return false;
    bool ok = false;
    *value = last.captured(1).toLongLong(&ok);
    return ok;
}

void addEntry(QByteArray& dict, const char* key, const QString& value)
{
    // An empty value leaves its key out of the dictionary altogether.
    if (value.isEmpty())
        return;
    dict += '/';
    dict += key;
    dict += ' ';
    dict += PdfTextString(value);
    dict += '\n';
}

} // namespace

QByteArray PdfTextString(const QString& text)
{
    QByteArray out("<FEFF");
    // Goes by UTF-16 code units: "A" becomes 0041, and a character outside the basic plane becomes
    // its two surrogates, eight digits.
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

QByteArray PdfDate(const QDateTime& time)
{
    QByteArray out = "D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = time.offsetFromUtc();
    if (offset == 0)
        return out + 'Z';
    // The sign is written apart, so the parts are taken from the absolute value: -12600 seconds
    // are 210 minutes and give -03'30'.
    const int minutes = std::abs(offset) / 60;
    out += offset < 0 ? '-' : '+';
    out += QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'';
    out += QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    return out;
}

bool ReadTrailer(const QByteArray& tail, Trailer* trailer, QString* error)
{
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    if (trailerAt < 0 || !tail.trimmed().endsWith("%%EOF")) {
        *error = QStringLiteral("the finished document has no trailer");
        return false;
    }
    const QByteArray text = tail.mid(trailerAt);
    // All four numbers must be there. The information object must also lie between 1 and size - 1,
    // since /Size is one more than the largest object number.
    if (!findNumber(text, R"(/Size\s+(\d+))", &trailer->size) ||
        !findNumber(text, R"(/Root\s+(\d+)\s+0\s+R)", &trailer->root) ||
        !findNumber(text, R"(/Info\s+(\d+)\s+0\s+R)", &trailer->info) ||
        !findNumber(text, R"(startxref\s+(\d+))", &trailer->startxref) || trailer->info <= 0 ||
        trailer->info >= trailer->size) {
        *error = QStringLiteral("the trailer of the finished document is not understood");
        return false;
    }
    return true;
}

QByteArray InfoObject(qint64 number, const DocumentInfo& info)
{
    QByteArray object = QByteArray::number(number) + " 0 obj\n<<\n";
    addEntry(object, "Title", info.title);
    addEntry(object, "Author", info.author);
    addEntry(object, "Subject", info.subject);
    addEntry(object, "Keywords", info.keywords);
    addEntry(object, "Creator", info.creator);
    addEntry(object, "Producer", info.producer);
    // Without a valid creation time the current one is used, so the entry is always there.
    const QDateTime created = info.created.isValid() ? info.created : QDateTime::currentDateTime();
    object += "/CreationDate (" + PdfDate(created) + ")\n";
    object += ">>\nendobj\n";
    return object;
}

QByteArray UpdateEnding(const Trailer& trailer, const QMap<qint64, qint64>& offsets, qint64 xrefAt)
{
    QByteArray ending = "xref\n";
    // One subsection an object; each entry is exactly 20 bytes.
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        ending += QByteArray::number(it.key()) + " 1\n";
        // The offset fills ten digits, 1234 becoming 0000001234; the space before the line feed is
        // needed to reach the fixed length.
        ending += QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
    }
    // /Size is carried over unchanged, which is right only while `offsets` names objects whose
    // numbers the document already uses.
    ending += "trailer\n<<\n/Size " + QByteArray::number(trailer.size) + "\n/Root " +
              QByteArray::number(trailer.root) + " 0 R\n/Info " + QByteArray::number(trailer.info) +
              " 0 R\n/Prev " + QByteArray::number(trailer.startxref) + "\n>>\n";
    // `xrefAt` must be the file position at which this ending's own "xref" lands, as readers start
    // from there.
    ending += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return ending;
}

} // namespace pagewell
