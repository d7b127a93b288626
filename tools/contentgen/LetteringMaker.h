#pragma once

#include <QImage>
#include <QString>

struct SourceEntry;

// The greeting pictures (Greetings/<name>.png): lettering drawn from the
// installed free fonts, with a fill (one colour or a gradient from top to
// bottom), an outline, a soft shadow or glow and a flourish, on a
// transparent ground. One line each:
//
//     greeting "Thank You Navy"  text="Thank You"  font="TypoScript" size=150
//              fill=#1f3a68 shadow=#000000 flourish=swash flourishcolor=#c9a227
//
// Options: text, font, size (pixels), the words bold and italic, fill,
// outline and outlinewidth, shadow with shadowalpha, shadowdx, shadowdy and
// shadowblur, glow with glowradius, flourish (none, swash, swirls, hearts,
// stars, laurel, dots, rule) with flourishcolor, spacing (line height as a
// share of the font's), long (the picture's long side, 800).
//
// A font that is not installed stops the build rather than falling back to
// another face: fontconfig would quietly pick one.
namespace LetteringMaker {

// Draws every greeting of `listFile` into `outputFolder`/Greetings, which it
// empties first. Returns the number of greetings. Throws SourceError.
int Make(const QString& listFile, const QString& outputFolder);

// Draws one greeting picture (ARGB32, transparent ground). Throws SourceError.
QImage Draw(const SourceEntry& entry);

} // namespace LetteringMaker
