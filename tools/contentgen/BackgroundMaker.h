#pragma once

#include "SourceFile.h"

#include <QHash>
#include <QImage>
#include <QString>

// The section backgrounds: soft gradients, patterns and paper textures,
// drawn from one line of description each, into Backgrounds/<name>.png for
// upright cards and Backgrounds/Landscape/<name>.png for sideways ones:
//
//     background "Blush Dots"  dots  base=#fff4f2 color=#f6c9c4 size=16 spacing=64
//
// Every kind takes w= and h= (600 x 800 pixels) and grain= (a little paper
// noise over the result, 0 to 1). Random patterns take seed=, so the same
// line always gives the same picture.
namespace BackgroundMaker {

// Draws every background of `listFile` into `outputFolder`/Backgrounds,
// which it empties first. Returns the number of backgrounds. Throws SourceError.
int Make(const QString& listFile, const QString& outputFolder);

// Draws one background (opaque ARGB32). Throws SourceError.
QImage Draw(const SourceEntry& entry);

// The backgrounds of `listFile` by name. Throws SourceError.
QHash<QString, SourceEntry> ReadList(const QString& listFile);

// A background drawn in the proportions of a section (`section` in any
// unit), its shorter side as long as the shipped picture's: patterns keep
// their shapes and frames their margins on a card of any fold, where the
// shipped picture would be stretched. Throws SourceError.
QImage DrawInProportion(const SourceEntry& entry, QSize section);

} // namespace BackgroundMaker
