#pragma once

#include <QList>
#include <QPolygon>

class ProgramRandom;

// The shapes cut into a picture's sides by the drawn edge effects. Each
// function gives one closed polygon per selected side (Side bits), in the
// order left, top, right, bottom; a polygon covers the part of the picture
// that is cut away. Points are pixels of a width x height bitmap; `size` is
// the depth of the cut (the wave's amplitude).
namespace EdgeShapes {

// Random jags, `size` deep, with a corner every size / 2 pixels.
QList<QPolygon> Torn(int width, int height, int size, int sides, ProgramRandom& random);
// Triangular teeth about size / 2 pixels apart. A side too short for one
// tooth is left straight (no polygon).
QList<QPolygon> Saw(int width, int height, int size, int sides);
// Teeth about `size` pixels apart; a side too short is left straight.
QList<QPolygon> Sharktooth(int width, int height, int size, int sides);
// A sine wave, one point every 2 pixels.
QList<QPolygon> Wave(int width, int height, int size, int sides);

} // namespace EdgeShapes
