#pragma once

#include <QImage>

class CQuindleDoc;

// The selection as a picture for other programs (what a copy offers them
// beside the card's own element format).
namespace SelectionPicture {

// Copies are drawn at the resolution cards print at...
inline constexpr int kDpi = 300;
// ...unless the selection is so large that they would have more pixels
// than this (a whole Letter page at 300 dpi has 8.4 million).
inline constexpr qint64 kMostPixels = qint64(16) << 20;

// The selected elements of the current section as they print, in the
// card's drawing order, on transparency, cut to what they draw; its
// resolution is recorded, so other programs place it at its print size.
// Null for an empty selection. The card is brought up to date for drawing
// by the caller (CQuindleDoc::PrepareForDrawing).
QImage Render(const CQuindleDoc& doc);

} // namespace SelectionPicture
