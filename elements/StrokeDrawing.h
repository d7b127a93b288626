#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

class QPainter;

// Outlines and open strokes of the elements. On a raster device the outline
// of a stroke (the area its pen covers) is worked out once and kept, keyed by
// the path's points and the pen, and filled on later drawings: that gives
// the very pixels the painter's own stroking gives, without stroking the
// path again on every paint of the design view. Pens the raster engine draws
// with its thin-line code, and every other device (printers, PDF), are
// stroked by the painter as before; on a strip of a frame (FrameStrip) such
// lines go through the painter on the whole frame.
namespace StrokeDrawing {

// As QPainter::strokePath.
void StrokePath(QPainter& painter, const QPainterPath& path, const QPen& pen);

// As QPainter::drawPolyline with `pen`: an open line through the points.
void StrokePolyline(QPainter& painter, const QPolygonF& points, const QPen& pen);

// As QPainter::drawLine with `pen`.
void StrokeLine(QPainter& painter, const QLineF& line, const QPen& pen);

} // namespace StrokeDrawing
