#pragma once

#include "elements/ElementLimits.h"
#include "platform/MeasureUnit.h"

#include <QString>
#include <optional>

// How the number fields of the properties pages take what is typed. Each
// keystroke is checked (and may put a corrected number in the field before
// the page applies it), and so is leaving the field. Only the characters
// "0123456789-" count (and a decimal point, "." or ",", where the unit has
// decimals); an empty field or a lone "-" reads as 0.
//
// Positions and sizes are typed in the chosen MeasureUnit; the limits below
// are card units, positions counted from the page's top-left corner. The
// rotation is whole degrees whatever the unit.
namespace FieldRules {

enum class Field
{
    Position,  // "Left:" and "Top:" of a shape or a text
    Size,      // "Width:" and "Height:"
    Rotation,  // "Rotation (Degree):"
    LineLeft,  // a straight line's "Left"
    LineOther, // a straight line's "Top", "Right" and "Bottom"
};

inline constexpr int kLowest = -100;
inline constexpr int kHighest = 2000;
inline constexpr int kLineHighest = 500; // "Top", "Right" and "Bottom" of a line, when leaving
// A card keeps every rotation these fields take as it is (ElementLimits).
inline constexpr int kRotationLimit = ElementLimits::kFarthestTurn;
inline constexpr int kFullTurn = ElementLimits::kFullTurn;

// The text with every other character taken out; "0" when nothing, or
// only "-", is left. Whole numbers, as the rotation takes them.
QString Filtered(const QString& text);
// The same for a length in `unit`: its first decimal point is kept too.
QString Filtered(const QString& text, MeasureUnit unit);
// The leading number of a filtered text (a sign, then digits), as the
// program always read it; 0 when there is none.
int ValueOf(const QString& text);
// The leading number of a filtered length, in card units; 0 when there is
// none.
int LengthOf(const QString& text, MeasureUnit unit);
// True when the text holds a character that the filter takes out.
bool HoldsOtherCharacters(const QString& text);
bool HoldsOtherCharacters(const QString& text, MeasureUnit unit);
// True for an empty text or a lone "-" (or a lone decimal point, with or
// without the sign): a number is still being typed.
bool IsUnfinished(const QString& text);

struct Typed
{
    std::optional<QString> replacement; // the text the field gets instead
    bool apply = false;                 // the page applies its values
};
// What a keystroke that left `text` in the field does; positions and sizes
// read in `unit`.
Typed WhileTyping(Field field, const QString& text, MeasureUnit unit = MeasureUnit::HundredthInch);
// The text the field gets when the keyboard leaves it, or nothing when it
// keeps what it holds. A length typed finer than its unit shows is given
// the unit's digits, so the field holds what the element took.
std::optional<QString> OnLeaving(Field field, const QString& text,
                                 MeasureUnit unit = MeasureUnit::HundredthInch);

// A whole number as the pages read their fields: blanks around it, an
// optional sign, digits. False for anything else.
bool ReadWholeNumber(const QString& text, qint32& value);

} // namespace FieldRules
