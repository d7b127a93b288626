#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The unit lengths are shown and typed in: the properties panel's positions
// and sizes, and the rulers. Card geometry itself stays in hundredths of an
// inch; only what the user reads and types changes.
enum class MeasureUnit
{
    Inch = 0,
    Centimetre = 1,
    HundredthInch = 2,
};

namespace Measure {

// The unit the user chose in Options; until then the one the locale
// measures in (centimetres for metric locales, inches otherwise).
MeasureUnit CurrentUnit();
void SetCurrentUnit(MeasureUnit unit);
MeasureUnit LocaleUnit(const QLocale& locale = QLocale());

// How the unit is named after a number: "in", "cm", "1/100 in".
QString UnitName(MeasureUnit unit);
// How the Options page lists it: "Inches", "Centimetres", "1/100 inch".
QString UnitTitle(MeasureUnit unit);

// Digits after the decimal point: 2 for inches (one card unit), 1 for
// centimetres (a millimetre, coarser than a card unit, so every value typed
// in it lands on its own card unit and reads back as typed), none for
// hundredths.
int Decimals(MeasureUnit unit);

// A length in card units as the unit shows it: 125 is "1.25" in inches,
// "3.2" in centimetres, "125" in hundredths.
QString Format(int cardUnits, MeasureUnit unit);

// The card units nearest to a number in the unit: an optional sign, digits
// and (for inches and centimetres) a decimal point, "." or ",", with digits
// after it. Nothing for other text. Format(n) always reads back as a value
// that formats the same, and a value typed with the unit's digits reads
// back as typed.
std::optional<int> Parse(const QString& text, MeasureUnit unit);

} // namespace Measure
