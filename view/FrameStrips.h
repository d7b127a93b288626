#pragma once

#include <QList>
#include <functional>

class FrameStrip;
class QImage;
class QPainter;

// Draws a frame of the design view in horizontal strips, side by side on the
// program's thread pool, each strip on a device of its own. Cards are drawn
// one painter call after another, and the painter's own spreading of a
// single fill over the pool costs more than it gains for the small fills of
// elements; whole strips drawn at once keep every core busy for a frame.
//
// Drawing only reads the card (the view brings its elements up to date
// before), so every strip can start at once.
namespace FrameStrips {

// At most this many strips side by side.
inline constexpr int kMostStrips = 8;
// No strip is made lower than this many rows.
inline constexpr int kLowestStrip = 32;

// How many strips the thread pool can draw side by side.
int Threads();

// The rows where the strips of a frame `height` rows high begin, then the
// frame's height: at most `count` strips sharing the rows
// [busyTop, busyBottom) evenly (the page, where the drawing is), the first
// and the last also taking the rows above and below. Just {0, height} when
// the frame is too small to share.
QList<int> Boundaries(int height, int busyTop, int busyBottom, int count);

// Draws `frame` strip by strip: `draw` gets a painter on the strip's rows
// (in the strip's own pixels) and the strip, or a painter on the whole frame
// and nullptr when the frame is drawn in one piece (one strip, or a thread
// of the pool calling). Returns false when the drawing of a strip failed
// (threw); the frame is then incomplete.
bool Draw(QImage& frame, const QList<int>& boundaries,
          const std::function<void(QPainter&, FrameStrip*)>& draw);

} // namespace FrameStrips
