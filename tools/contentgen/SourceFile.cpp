/*
 * Turns the lines of a content description into entries and hands their values out as text,
 * numbers and colours. Read takes a file line by line, ParseLine cuts each line into tokens with
 * NextToken, and the first token becomes the keyword while the rest are sorted into words and
 * options. Values stay plain strings until a maker asks for them, so a malformed number or colour
 * is found only when its getter runs. Faults about an entry go through Fail, which adds the file
 * and line that ParseLine stored.
 */
#include "SourceFile.h"

#include <QFile>
#include <QRegularExpression>

void SourceEntry::Fail(const QString& what) const
{
    throw SourceError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what).toStdString());
}

QString SourceEntry::Word(int index) const
{
    if (index >= words.size())
        Fail(QStringLiteral("'%1' needs %2 word(s)").arg(keyword).arg(index + 1));
    return words[index];
}

QString SourceEntry::Text(const QString& key, const QString& fallback) const
{
    return options.value(key, fallback);
}

QString SourceEntry::RequiredText(const QString& key) const
{
    if (!options.contains(key))
        Fail(QStringLiteral("'%1' needs %2=").arg(keyword, key));
    return options.value(key);
}

double SourceEntry::Number(const QString& key, double fallback) const
{
    // The fallback stands in only for a missing key. A key with a bad or empty value, such as
    // size= with nothing after it, is a fault.
    if (!options.contains(key))
        return fallback;
    bool ok = false;
    const double value = options.value(key).toDouble(&ok);
    if (!ok)
        Fail(QStringLiteral("%1=%2 is not a number").arg(key, options.value(key)));
    return value;
}

double SourceEntry::RequiredNumber(const QString& key) const
{
    // Called only for its fault on a missing key; once it returns, the fallback of 0 below can no
    // longer be used.
    RequiredText(key);
    return Number(key, 0);
}

QColor SourceEntry::Color(const QString& key, const QColor& fallback) const
{
    if (!options.contains(key))
        return fallback;
    const QColor color = SourceFile::ParseColor(options.value(key));
    if (!color.isValid())
        Fail(QStringLiteral("%1=%2 is not a colour (#rrggbb or #aarrggbb)").arg(key, options.value(key)));
    return color;
}

QColor SourceEntry::RequiredColor(const QString& key) const
{
    RequiredText(key);
    return Color(key, QColor());
}

QList<QColor> SourceEntry::Colors(const QString& key) const
{
    QList<QColor> colors;
    for (const QString& part : options.value(key).split(u',', Qt::SkipEmptyParts)) {
        const QColor color = SourceFile::ParseColor(part.trimmed());
        if (!color.isValid())
            Fail(QStringLiteral("%1: '%2' is not a colour").arg(key, part));
        colors.append(color);
    }
    return colors;
}

QList<double> SourceEntry::Numbers(const QString& key) const
{
    QList<double> numbers;
    // A missing key reads as an empty string and gives an empty list. Empty parts are dropped, so
    // "40,,300" gives two numbers; a caller that needs a fixed count has to check the size.
    for (const QString& part : options.value(key).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        numbers.append(part.trimmed().toDouble(&ok));
        if (!ok)
            Fail(QStringLiteral("%1: '%2' is not a number").arg(key, part));
    }
    return numbers;
}

void SourceEntry::CheckOptions(const QStringList& known) const
{
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (!known.contains(it.key()))
            Fail(QStringLiteral("'%1' has no option %2= (known: %3)")
                     .arg(keyword, it.key(), known.join(u' ')));
    }
}

namespace SourceFile {

namespace {

// Reads one word from `pos`: a quoted string (escapes undone) or a run of
// non-blank characters; a key=value pair with a quoted value comes as one.
QString NextToken(const QString& text, qsizetype& pos, const QString& file, int line, bool& isComment)
{
    isComment = false;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos >= text.size())
        return {};
    // Only a # at the start of a token opens a comment, so color=#fffaf2 keeps its value. Moving
    // pos to the end leaves nothing more to read on this line.
    if (text[pos] == u'#') {
        isComment = true;
        pos = text.size();
        return {};
    }
    QString token;
    bool quoted = false;
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (!quoted && c.isSpace())
            break;
        // Quotes may open and close anywhere in a token and are dropped, so text="Happy Birthday"
        // comes back as one token, text=Happy Birthday.
        if (c == u'"') {
            quoted = !quoted;
            ++pos;
            continue;
        }
        if (quoted && c == u'\\' && pos + 1 < text.size()) {
            const QChar next = text[pos + 1];
            token += next == u'n' ? QChar(u'\n') : next;
            pos += 2;
            continue;
        }
        token += c;
        ++pos;
    }
    if (quoted)
        throw SourceError(QStringLiteral("%1:%2: a quote is not closed").arg(file).arg(line).toStdString());
    return token;
}

} // namespace

SourceEntry ParseLine(const QString& text, const QString& file, int line)
{
    SourceEntry entry;
    entry.file = file;
    entry.line = line;
    qsizetype pos = 0;
    bool first = true;
    while (true) {
        // A quoted word is never an option, even when it holds '='.
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
        const bool startsQuoted = pos < text.size() && text[pos] == u'"';
        bool isComment = false;
        const QString token = NextToken(text, pos, file, line, isComment);
        // An empty token at the end of the line means nothing is left, unless it began with a
        // quote: a final "" is a real, empty word and is kept.
        if (isComment || (token.isEmpty() && pos >= text.size() && !startsQuoted))
            break;
        // The first = splits key from value, so later ones belong to the value. A token that
        // starts with = has no key and becomes a word; a repeated key keeps its last value.
        const qsizetype eq = startsQuoted ? -1 : token.indexOf(u'=');
        if (first) {
            entry.keyword = token;
            first = false;
        } else if (eq > 0) {
            entry.options.insert(token.left(eq), token.mid(eq + 1));
        } else {
            entry.words.append(token);
        }
    }
    return entry;
}

QList<SourceEntry> Read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw SourceError(QStringLiteral("cannot read %1").arg(path).toStdString());
    QList<SourceEntry> entries;
    int number = 0;
    while (!f.atEnd()) {
        // Blank and comment lines are counted although they give no entry, so the number in a
        // fault is the line's place in the file.
        ++number;
        const QString text = QString::fromUtf8(f.readLine());
        SourceEntry entry = ParseLine(text, path, number);
        if (!entry.keyword.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

QColor ParseColor(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!pattern.match(text).hasMatch())
        return QColor();
    const uint value = text.mid(1).toUInt(nullptr, 16);
    // Seven characters are # and six digits: there is no alpha, so it is set to opaque and #e25581
    // becomes 0xFFE25581. Eight digits carry their own alpha in front.
    if (text.size() == 7)
        return QColor::fromRgb(0xFF000000u | value);
    return QColor::fromRgba(value);
}

} // namespace SourceFile
