/*
 * Cuts text into blank-separated pieces, trims each to the word in it, and finds or replaces whole
 * words. cleanSpan does the trimming for both Words and Clean, while wholeWord builds the pattern
 * that ContainsWholeWord and ReplaceWholeWord share. Filter stands apart: it tests a lower-case
 * copy of a word against the kinds that are not to be questioned. The functions keep no state
 * between calls.
 */
#include "document/SpellingWords.h"

#include <QRegularExpression>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// The span of the cleaned word inside `piece`: [first, last).
std::pair<qsizetype, qsizetype> cleanSpan(QStringView piece)
{
    // Digits alone do not make a word. Finding a letter first also guarantees that the two
    // trimming loops below stop inside the piece, since a letter is a word character.
    bool letter = false;
    for (QChar c : piece)
        letter = letter || c.isLetter();
    if (!letter)
        return {0, 0};
    qsizetype first = 0;
    while (!isWordChar(piece[first]))
        ++first;
    qsizetype last = piece.size();
    while (!isWordChar(piece[last - 1]))
        --last;
    // In "(Mary's)," the trimming leaves 1 to 7, and dropping the possessive gives 1 to 5, Mary.
    // The word cannot become empty here: its first character is a letter or digit, so a quote
    // found can only stand after it.
    if (last - first >= 2) {
        const QChar quote = piece[last - 2];
        const QChar s = piece[last - 1].toLower();
        if (s == QLatin1Char('s') && (quote == QLatin1Char('\'') || quote == QChar(0x2019)))
            last -= 2;
    }
    return {first, last};
}

// In lower case, because Filter lowers the word before these are compared.
const QStringList kEndings = {QStringLiteral(".com"),  QStringLiteral(".net"), QStringLiteral(".org"),
                              QStringLiteral(".gov"),  QStringLiteral(".edu"), QStringLiteral(".biz"),
                              QStringLiteral(".info"), QStringLiteral(".ca"),  QStringLiteral(".us")};

// An address ending: one of the endings where it first occurs in the word,
// or ".co." followed by a two-letter country.
bool hasAddressEnding(const QString& w)
{
    for (const QString& e : kEndings) {
        // In name.com the ending is found at 4, and 8 - 4 is 4, so it closes the word.
        const qsizetype at = w.indexOf(e);
        if (at >= 0 && at == w.size() - e.size())
            return true;
    }
    const qsizetype co = w.indexOf(QLatin1String(".co."));
    // In shop.co.uk the match is at 4, and 4 + 4 + 2 is the whole length of 10.
    return co >= 0 && co + 4 + 2 == w.size();
}

bool isOrdinal(const QString& w)
{
    if (w.size() < 2)
        return false;
    const QString pair = w.right(2);
    if (pair != QLatin1String("st") && pair != QLatin1String("nd") && pair != QLatin1String("rd") &&
        pair != QLatin1String("th"))
        return false;
    // 21st leaves 21, all digits, and passes; first leaves fir and does not.
    QString rest = w;
    rest.remove(pair);
    for (QChar c : rest) {
        if (!c.isDigit() && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool isMailAddress(const QString& w)
{
    return w.size() >= 7 && w.indexOf(QLatin1Char('@')) >= 1 && w.indexOf(QLatin1Char('.'), 2) >= 0 &&
           hasAddressEnding(w);
}

bool isWebAddress(const QString& w)
{
    for (const char* start : {"www.", "ftp://", "http://", "https://"}) {
        if (w.startsWith(QLatin1String(start)))
            return hasAddressEnding(w);
    }
    return false;
}

// Scripts written without blanks between words: what lies between two
// blanks there is no word a dictionary could judge.
bool unspacedScript(const QString& w)
{
    // One such character is enough, even in a piece that also holds Latin letters.
    for (QChar c : w) {
        switch (c.script()) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Khmer:
        case QChar::Script_Myanmar:
        case QChar::Script_Tibetan:
            return true;
        default:
            break;
        }
    }
    return false;
}

QRegularExpression wholeWord(const QString& word)
{
    // The lookarounds use the same letters and digits as isWordChar, so Mary is found in Mary's.
    // They consume nothing, so one blank between two occurrences is enough for both to match.
    // Escaping makes dots and the like in the word literal.
    return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(word) +
                                  QStringLiteral("(?![\\p{L}\\p{N}])"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

namespace SpellingWords {

QList<Word> Words(const QString& text)
{
    QList<Word> words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !isBlank(text[i]))
            ++i;
        const QStringView piece = QStringView(text).mid(start, i - start);
        const auto [first, last] = cleanSpan(piece);
        // A piece without a letter still gets an entry, with length 0 and an empty text, placed at
        // the start of the piece.
        words.append({start + first, last - first, piece.mid(first, last - first).toString()});
    }
    return words;
}

QString Clean(const QString& piece)
{
    const auto [first, last] = cleanSpan(piece);
    return piece.mid(first, last - first);
}

QString Filter(const QString& word)
{
    const QString w = word.toLower();
    if (isOrdinal(w) || isMailAddress(w) || isWebAddress(w) || unspacedScript(w))
        return QStringLiteral(" ");
    return word;
}

QString ReplaceWholeWord(const QString& text, const QString& word, const QString& replacement)
{
    // An empty word would leave only the lookarounds, which match wherever no letter or digit is
    // on either side, and the replacement would be put in at those spots.
    if (word.isEmpty())
        return text;
    // Put together piece by piece: the replacement is literal text, never a
    // pattern with back-references.
    QString result;
    // The end of the last match copied. The search runs over the original text, so a replacement
    // that contains the word itself is not replaced again.
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = wholeWord(word).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(done, m.capturedStart() - done);
        result += replacement;
        done = m.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

bool ContainsWholeWord(const QString& text, const QString& word)
{
    return !word.isEmpty() && wholeWord(word).match(text).hasMatch();
}

} // namespace SpellingWords
