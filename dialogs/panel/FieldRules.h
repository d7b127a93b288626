#pragma once

#include "elements/ElementLimits.h"

#include <QString>
#include <optional>

// How the number fields of the properties pages take what is typed. Each
// keystroke is checked (and may put a corrected number in the field before
// the page applies it), and so is leaving the field. Only the characters
// "0123456789-" count; an empty field or a lone "-" reads as 0.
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
// only "-", is left.
QString Filtered(const QString& text);
// The leading number of a filtered text (a sign, then digits), as the
// program always read it; 0 when there is none.
int ValueOf(const QString& text);
// True when the text holds a character that the filter takes out.
bool HoldsOtherCharacters(const QString& text);
// True for an empty text or a lone "-": a number is still being typed.
bool IsUnfinished(const QString& text);

struct Typed
{
    std::optional<QString> replacement; // the text the field gets instead
    bool apply = false;                 // the page applies its values
};
// What a keystroke that left `text` in the field does.
Typed WhileTyping(Field field, const QString& text);
// The text the field gets when the keyboard leaves it, or nothing when it
// keeps what it holds.
std::optional<QString> OnLeaving(Field field, const QString& text);

// A whole number as the pages read their fields: blanks around it, an
// optional sign, digits. False for anything else.
bool ReadWholeNumber(const QString& text, qint32& value);

} // namespace FieldRules
