/*
 * Turns section-structured text into an ordered list of named sections. Load reads the bytes,
 * decodes them and hands the text to Parse, which rebuilds m_sections from nothing; the const
 * calls only read that list. Lookups by name search it from the front.
 */
#include "platform/ProfileFile.h"

#include "platform/Ansi.h"
#include "platform/LocalFiles.h"

#include <QStringDecoder>

namespace {

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole file through the code page: a lone byte E9
    // before a plain letter is not UTF-8.
    if (utf8.hasError())
        return Ansi::decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

bool ProfileFile::Load(const QString& path)
{
    m_sections.clear();
    const std::optional<QByteArray> bytes = LocalFiles::ReadRegularFile(path, kLargestFileBytes);
    if (!bytes)
        return false;
    Parse(decodeText(*bytes));
    return true;
}

ProfileFile::Section* ProfileFile::find(const QString& name)
{
    for (Section& s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

void ProfileFile::Parse(const QString& text)
{
    m_sections.clear();
    Section* current = nullptr;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw.trimmed(); // also drops a '\r' of CR-LF files
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            qsizetype close = line.indexOf(QLatin1Char(']'));
            // An unclosed header runs to the end of its line: for "[Birthday" close becomes 9, and
            // mid(1, 8) gives "Birthday".
            if (close < 0)
                close = line.size();
            const QString name = line.mid(1, close - 1).trimmed().toString();
            current = find(name);
            if (!current) {
                // Appending may move the list's elements, so current is taken from the list again
                // afterwards; a pointer from before the append must not be used.
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        if (current)
            current->lines.append(line.toString());
    }
}

QStringList ProfileFile::SectionNames() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList ProfileFile::SectionLines(const QString& name) const
{
    for (const Section& s : m_sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s.lines;
    }
    return {};
}
