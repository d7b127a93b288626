#include "DocumentInfo.h"

#include <QRegularExpression>
#include <cstdlib>

namespace pagewell {

namespace {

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
    const int minutes = std::abs(offset) / 60;
    out += offset < 0 ? '-' : '+';
    out += QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'';
    out += QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    return out;
}

QByteArray InfoUpdate(const QByteArray& tail, qint64 fileSize, const DocumentInfo& info, QString* error)
{
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    if (trailerAt < 0 || !tail.trimmed().endsWith("%%EOF")) {
        *error = QStringLiteral("the finished document has no trailer");
        return {};
    }
    const QByteArray trailer = tail.mid(trailerAt);
    qint64 size = 0, root = 0, infoObject = 0, previousXref = 0;
    if (!findNumber(trailer, R"(/Size\s+(\d+))", &size) ||
        !findNumber(trailer, R"(/Root\s+(\d+)\s+0\s+R)", &root) ||
        !findNumber(trailer, R"(/Info\s+(\d+)\s+0\s+R)", &infoObject) ||
        !findNumber(trailer, R"(startxref\s+(\d+))", &previousXref) || infoObject <= 0 ||
        infoObject >= size) {
        *error = QStringLiteral("the trailer of the finished document is not understood");
        return {};
    }

    QByteArray update;
    const qint64 objectAt = fileSize;
    update += QByteArray::number(infoObject) + " 0 obj\n<<\n";
    addEntry(update, "Title", info.title);
    addEntry(update, "Author", info.author);
    addEntry(update, "Subject", info.subject);
    addEntry(update, "Keywords", info.keywords);
    addEntry(update, "Creator", info.creator);
    addEntry(update, "Producer", info.producer);
    const QDateTime created = info.created.isValid() ? info.created : QDateTime::currentDateTime();
    update += "/CreationDate (" + PdfDate(created) + ")\n";
    update += ">>\nendobj\n";

    const qint64 xrefAt = fileSize + update.size();
    // Each cross-reference entry is exactly 20 bytes.
    update += "xref\n" + QByteArray::number(infoObject) + " 1\n";
    update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(root) +
              " 0 R\n/Info " + QByteArray::number(infoObject) + " 0 R\n/Prev " +
              QByteArray::number(previousXref) + "\n>>\n";
    update += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return update;
}

} // namespace pagewell
