#include "dialogs/panel/FieldRules.h"

#include <QRegularExpression>
#include <limits>

namespace FieldRules {

namespace {

const QString kKept = QStringLiteral("0123456789-");

bool outside(int v, int lowest, int highest)
{
    return v < lowest || v > highest;
}

} // namespace

QString Filtered(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (kKept.contains(c))
            kept += c;
    }
    if (IsUnfinished(kept))
        return QStringLiteral("0");
    return kept;
}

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

bool IsUnfinished(const QString& text)
{
    return text.isEmpty() || text == QStringLiteral("-");
}

Typed WhileTyping(Field field, const QString& text)
{
    Typed typed;
    const int v = ValueOf(Filtered(text));
    switch (field) {
    case Field::Position:
        if (IsUnfinished(text))
            return typed;
        if (outside(v, kLowest, kHighest))
            typed.replacement = QStringLiteral("1");
        typed.apply = true;
        return typed;
    case Field::Size:
        if (v <= 0)
            return typed;
        if (v > kHighest)
            typed.replacement = QString::number(kHighest);
        typed.apply = true;
        return typed;
    case Field::Rotation:
        if (IsUnfinished(text))
            return typed;
        if (v <= -kRotationLimit || v > kRotationLimit)
            typed.replacement = QStringLiteral("0");
        typed.apply = true;
        return typed;
    case Field::LineLeft:
    case Field::LineOther:
        if (IsUnfinished(text))
            return typed;
        if (outside(v, kLowest, kHighest))
            typed.replacement = QStringLiteral("10");
        typed.apply = true;
        return typed;
    }
    return typed;
}

std::optional<QString> OnLeaving(Field field, const QString& text)
{
    const bool other = HoldsOtherCharacters(text);
    QString result;
    switch (field) {
    case Field::Position: {
        if (!IsUnfinished(text) && !other)
            return std::nullopt;
        result = Filtered(text);
        if (outside(ValueOf(result), kLowest, kHighest))
            result = QStringLiteral("0");
        break;
    }
    case Field::Size: {
        result = other ? Filtered(text) : text;
        const int v = ValueOf(Filtered(result));
        if (v < 1)
            result = QStringLiteral("5");
        else if (v > kHighest)
            result = QString::number(kHighest);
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
        if (outside(v, -kFullTurn, kFullTurn))
            result = QString::number(v % kFullTurn);
        break;
    }
    case Field::LineLeft:
    case Field::LineOther: {
        if (!text.isEmpty() && !other)
            return std::nullopt;
        result = Filtered(text);
        const int highest = field == Field::LineLeft ? kHighest : kLineHighest;
        if (outside(ValueOf(result), kLowest, highest))
            result = QStringLiteral("2");
        break;
    }
    }
    if (result == text)
        return std::nullopt;
    return result;
}

bool ReadWholeNumber(const QString& text, qint32& value)
{
    static const QRegularExpression kWhole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!kWhole.match(text).hasMatch())
        return false;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

} // namespace FieldRules
