/*
 * Reads the text of a number field and decides what the field should hold, after a keystroke and
 * again on leaving it. Text runs through a filter that drops foreign characters, then through a
 * reader that yields an int, and that int is held against limits in card units or degrees.
 * WhileTyping and OnLeaving join these steps per kind of field and hand back a decision; changing
 * the field and applying the page is left to the caller. Nothing is remembered between calls, so
 * the two share no state.
 */
#include "dialogs/panel/FieldRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace FieldRules {

namespace {

// A "+" is not in the set, so "+5" is filtered to "5" even though the readers below accept a
// leading plus. A "-" is kept wherever it stands: "5-3" passes unchanged and reads as 5.
const QString kKept = QStringLiteral("0123456789-");

// Both limits belong to the range: 2000 is not outside kLowest to kHighest, 2001 is.
bool outside(int v, int lowest, int highest)
{
    return v < lowest || v > highest;
}

bool isPoint(QChar c)
{
    return c == u'.' || c == u',';
}

bool isLength(Field field)
{
    return field != Field::Rotation;
}

// The field's number in card units (lengths) or degrees.
int valueIn(Field field, const QString& text, MeasureUnit unit)
{
    // Filtering first lets digits on both sides of a stray letter join: "1a2" reads as 12, not 1.
    return isLength(field) ? LengthOf(Filtered(text, unit), unit) : ValueOf(Filtered(text));
}

// A number of card units (lengths) or degrees as the field shows it.
QString shown(Field field, int value, MeasureUnit unit)
{
    return isLength(field) ? Measure::Format(value, unit) : QString::number(value);
}

// More digits after the point than the unit shows.
bool finerThanUnit(const QString& text, MeasureUnit unit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The first point decides. With two decimals "1.250" has 5 - 1 - 1 = 3 characters after it
        // and counts as finer; "1.25" does not.
        if (isPoint(text[i]))
            return text.size() - i - 1 > Measure::Decimals(unit);
    }
    return false;
}

} // namespace

QString Filtered(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (kKept.contains(c))
            kept += c;
    }
    // The result is therefore never empty, and a field cleared by the user reads as 0.
    if (IsUnfinished(kept))
        return QStringLiteral("0");
    return kept;
}

QString Filtered(const QString& text, MeasureUnit unit)
{
    // Without decimals a point is dropped like a letter, so "1.5" becomes "15".
    if (Measure::Decimals(unit) == 0)
        return Filtered(text);
    QString kept;
    bool point = false;
    for (const QChar c : text) {
        if (kKept.contains(c)) {
            kept += c;
        } else if (isPoint(c) && !point) {
            // A comma is stored as a point, and a second point is dropped: "1,2.3" becomes "1.23".
            kept += QLatin1Char('.');
            point = true;
        }
    }
    if (IsUnfinished(kept))
        return QStringLiteral("0");
    return kept;
}

int LengthOf(const QString& text, MeasureUnit unit)
{
    // The sign, the digits and what follows the point, up to the first
    // character that does not belong to them.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    bool point = false;
    for (; end < text.size(); ++end) {
        if (text[end].isDigit())
            continue;
        // In a unit without decimals the number ends at the point, so an unfiltered "1.5" is cut
        // to "1".
        if (isPoint(text[end]) && !point && Measure::Decimals(unit) > 0) {
            point = true;
            continue;
        }
        break;
    }
    // Far too long a number reads as the farthest a field takes.
    const std::optional<int> v = Measure::Parse(text.left(end), unit);
    if (v)
        return *v;
    // The parse gave no value: either the prefix has no digit, as in "-", or its number is too
    // large.
    const bool digits = std::any_of(text.begin(), text.begin() + end, [](QChar c) { return c.isDigit(); });
    if (!digits)
        return 0;
    // These extremes lie beyond the limits of the fields, so the callers' range checks treat them
    // as out of range.
    return text.startsWith(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

// Reading stops at the first character that is no digit, so "12-5" gives 12 and "-" gives 0.
int ValueOf(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Long runs of digits stop growing at the largest int instead of
    // wrapping round into some other number.
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        value = value * 10 + text[i].digitValue();
        // Checking after each digit keeps the 64-bit value from overflowing and makes the cast to
        // int below exact, with or without the sign.
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
            break;
        }
    }
    return int(negative ? -value : value);
}

bool HoldsOtherCharacters(const QString& text)
{
    for (const QChar c : text) {
        if (!kKept.contains(c))
            return true;
    }
    return false;
}

bool HoldsOtherCharacters(const QString& text, MeasureUnit unit)
{
    if (Measure::Decimals(unit) == 0)
        return HoldsOtherCharacters(text);
    bool point = false;
    for (const QChar c : text) {
        // One point is part of a number here; a second one counts as foreign, so "1.2.3" gives
        // true.
        if (isPoint(c) && !point) {
            point = true;
            continue;
        }
        if (!kKept.contains(c))
            return true;
    }
    return false;
}

bool IsUnfinished(const QString& text)
{
    QString rest = text;
    // One sign is taken off, no more: "-." is unfinished, but "--" is not.
    if (rest.startsWith(u'-'))
        rest.remove(0, 1);
    return rest.isEmpty() || (rest.size() == 1 && isPoint(rest[0]));
}

// A Typed returned as it was created means wait: the field keeps its text and the page applies
// nothing.
Typed WhileTyping(Field field, const QString& text, MeasureUnit unit)
{
    Typed typed;
    const int v = valueIn(field, text, unit);
    switch (field) {
    case Field::Position:
        // An unfinished text reads as 0, which is a valid position, so it has to be caught before
        // the value is used.
        if (IsUnfinished(text))
            return typed;
        if (outside(v, kLowest, kHighest))
            typed.replacement = shown(field, 1, unit);
        typed.apply = true;
        return typed;
    case Field::Size:
        // This also covers an empty field, which reads as 0.
        if (v <= 0)
            return typed;
        if (v > kHighest)
            typed.replacement = shown(field, kHighest, unit);
        typed.apply = true;
        return typed;
    case Field::Rotation:
        if (IsUnfinished(text))
            return typed;
        // The range is open at the bottom: the positive limit is accepted, the negative one is
        // replaced.
        if (v <= -kRotationLimit || v > kRotationLimit)
            typed.replacement = QStringLiteral("0");
        typed.apply = true;
        return typed;
    case Field::LineLeft:
    case Field::LineOther:
        if (IsUnfinished(text))
            return typed;
        if (outside(v, kLowest, kHighest))
            typed.replacement = shown(field, 10, unit);
        typed.apply = true;
        return typed;
    }
    return typed;
}

std::optional<QString> OnLeaving(Field field, const QString& text, MeasureUnit unit)
{
    const bool other = isLength(field) ? HoldsOtherCharacters(text, unit) : HoldsOtherCharacters(text);
    const bool fine = isLength(field) && finerThanUnit(text, unit);
    const auto filtered = [&] { return isLength(field) ? Filtered(text, unit) : Filtered(text); };
    // Whole hundredths keep the filtered text; a unit with decimals shows
    // the value with its own digits.
    const bool decimals = Measure::Decimals(unit) > 0;
    const auto canonical = [&](int v) { return decimals ? shown(field, v, unit) : filtered(); };
    QString result;
    switch (field) {
    case Field::Position: {
        // A finished text without foreign or surplus characters stays as typed; "-" or an empty
        // field goes on and ends up as zero.
        if (!IsUnfinished(text) && !other && !fine)
            return std::nullopt;
        const int v = LengthOf(filtered(), unit);
        result = outside(v, kLowest, kHighest) ? shown(field, 0, unit) : canonical(v);
        break;
    }
    case Field::Size: {
        // Sizes have no early return, so even a plain "0" reaches the check below and becomes 5
        // card units. A valid plain text comes out unchanged and is caught by the comparison at
        // the end.
        result = other ? filtered() : text;
        const int v = LengthOf(Filtered(result, unit), unit);
        if (v < 1)
            result = shown(field, 5, unit);
        else if (v > kHighest)
            result = shown(field, kHighest, unit);
        else if (decimals && (other || fine))
            result = shown(field, v, unit);
        break;
    }
    case Field::Rotation: {
        if (!text.isEmpty() && !other)
            return std::nullopt;
        result = Filtered(text);
        // Both corrections start from the number that was typed, so a turn
        // far out of range still ends up as its remainder.
        const int v = ValueOf(result);
        if (v <= -kRotationLimit || v > kRotationLimit)
            result = QStringLiteral("0");
        // This runs second and overwrites the "0" set above. The remainder keeps the sign of v.
        if (outside(v, -kFullTurn, kFullTurn))
            result = QString::number(v % kFullTurn);
        break;
    }
    case Field::LineLeft:
    case Field::LineOther: {
        if (!text.isEmpty() && !other && !fine)
            return std::nullopt;
        const int v = LengthOf(filtered(), unit);
        // In hundredths, "600x" filters to 600: a LineLeft field keeps "600", while a LineOther
        // field is past 500 and gets 2 card units.
        const int highest = field == Field::LineLeft ? kHighest : kLineHighest;
        result = outside(v, kLowest, highest) ? shown(field, 2, unit) : canonical(v);
        break;
    }
    }
    // Reporting an unchanged text as nothing spares the caller a needless second apply.
    if (result == text)
        return std::nullopt;
    return result;
}

bool ReadWholeNumber(const QString& text, qint32& value)
{
    static const QRegularExpression kWhole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!kWhole.match(text).hasMatch())
        return false;
    // The pattern has settled the form, so this fails just on numbers too large for an int, such
    // as "99999999999". On failure value is left untouched.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

} // namespace FieldRules
