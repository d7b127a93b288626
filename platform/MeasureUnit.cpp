/*
 * Converts lengths between card units and the text shown for a unit, and keeps the chosen unit in
 * the settings. Format and Parse share ratioOf, powerOfTen and roundedDivision and work in whole
 * numbers throughout: Format multiplies by the fraction that Parse divides by.
 */
#include "platform/MeasureUnit.h"

#include "platform/Settings.h"

#include <cstdlib>
#include <limits>

namespace {

// Card units per unit as a fraction: an inch is 100 units, a centimetre
// 100 / 2.54 = 5000 / 127.
struct Ratio
{
    qint64 units;
    qint64 per;
};

Ratio ratioOf(MeasureUnit unit)
{
    switch (unit) {
    case MeasureUnit::Inch:
        return {100, 1};
    case MeasureUnit::Centimetre:
        return {5000, 127};
    case MeasureUnit::HundredthInch:
        break;
    }
    return {1, 1};
}

qint64 powerOfTen(int digits)
{
    qint64 p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    return p;
}

// n / d rounded half away from zero (d > 0).
qint64 roundedDivision(qint64 n, qint64 d)
{
    // Division drops the remainder towards zero, so a negative n is turned positive first: -5 / 2
    // gives -((5 + 1) / 2) = -3.
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

} // namespace

namespace Measure {

MeasureUnit LocaleUnit(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::MetricSystem ? MeasureUnit::Centimetre
                                                               : MeasureUnit::Inch;
}

MeasureUnit CurrentUnit()
{
    // A stored number outside the enum, such as 7, counts as no choice, so the cast below always
    // gives a named unit.
    const std::optional<qint32> stored = Settings::ReadOption(Settings::kMeasureUnit);
    if (stored && *stored >= 0 && *stored <= int(MeasureUnit::HundredthInch))
        return MeasureUnit(*stored);
    return LocaleUnit();
}

void SetCurrentUnit(MeasureUnit unit)
{
    Settings::WriteOption(Settings::kMeasureUnit, qint32(unit));
}

QString UnitName(MeasureUnit unit)
{
    switch (unit) {
    case MeasureUnit::Inch:
        return QStringLiteral("in");
    case MeasureUnit::Centimetre:
        return QStringLiteral("cm");
    case MeasureUnit::HundredthInch:
        break;
    }
    return QStringLiteral("1/100 in");
}

QString UnitTitle(MeasureUnit unit)
{
    switch (unit) {
    case MeasureUnit::Inch:
        return QStringLiteral("Inches");
    case MeasureUnit::Centimetre:
        return QStringLiteral("Centimetres");
    case MeasureUnit::HundredthInch:
        break;
    }
    return QStringLiteral("1/100 inch");
}

int Decimals(MeasureUnit unit)
{
    switch (unit) {
    case MeasureUnit::Inch:
        return 2;
    case MeasureUnit::Centimetre:
        return 1;
    case MeasureUnit::HundredthInch:
        break;
    }
    return 0;
}

QString Format(int cardUnits, MeasureUnit unit)
{
    const int decimals = Decimals(unit);
    if (decimals == 0)
        return QString::number(cardUnits);
    // In whole steps of the last digit, so no binary fraction can round the
    // other way.
    const Ratio r = ratioOf(unit);
    const qint64 scale = powerOfTen(decimals);
    // 125 in centimetres is 125 * 127 * 10 / 5000 = 31.75, rounded to 32 steps and shown as 3.2.
    const qint64 steps = roundedDivision(qint64(cardUnits) * r.per * scale, r.units);
    const qint64 whole = std::llabs(steps) / scale;
    const qint64 fraction = std::llabs(steps) % scale;
    // The sign is written apart because a whole part of 0 would lose it: -5 in inches becomes
    // -0.05, its fraction padded to two digits. It follows the rounded steps, so -1 in centimetres
    // is 0.0, not -0.0.
    return QStringLiteral("%1%2.%3")
        .arg(steps < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(fraction, decimals, 10, QLatin1Char('0'));
}

std::optional<int> Parse(const QString& input, MeasureUnit unit)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Far more digits than any card needs would only overflow.
    constexpr int kLongest = 12;
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = -1; // digits after the point; -1 while there is no point
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit() also accepts digits of other scripts; the second test keeps to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            if (++digits > kLongest)
                return std::nullopt;
            mantissa = mantissa * 10 + c.digitValue();
            if (decimals >= 0)
                ++decimals;
        } else if ((c == u'.' || c == u',') && decimals < 0 && Decimals(unit) > 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses empty text, a lone sign or a lone point, while "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    const Ratio r = ratioOf(unit);
    // "3.2" in centimetres has mantissa 32 and one decimal: 32 * 5000 / (127 * 10) = 125.98, so
    // 126. With at most 12 digits both products stay well inside qint64.
    const qint64 units =
        roundedDivision(mantissa * r.units, r.per * powerOfTen(decimals < 0 ? 0 : decimals));
    // The sign is not applied yet, so this one test bounds both directions.
    if (units > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(negative ? -units : units);
}

} // namespace Measure
