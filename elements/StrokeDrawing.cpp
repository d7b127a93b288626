#include "elements/StrokeDrawing.h"

#include "elements/FrameStrip.h"

#include <QCache>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QThreadStorage>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// The scale the raster engine reads from a transform for its pens, and
// whether the transform keeps shapes (no shear, equal scales).
bool shapeKeepingScale(const QTransform& t, qreal* scale)
{
    const QTransform::TransformationType type = t.type();
    if (type <= QTransform::TxTranslate) {
        *scale = 1;
        return true;
    }
    if (type == QTransform::TxScale) {
        const qreal sx = std::abs(t.m11()), sy = std::abs(t.m22());
        *scale = std::max(sx, sy);
        return qFuzzyCompare(sx, sy);
    }
    // Rotated then scaled (compare the columns) or scaled then rotated (the rows).
    const qreal columnX = t.m11() * t.m11() + t.m21() * t.m21();
    const qreal columnY = t.m12() * t.m12() + t.m22() * t.m22();
    const qreal rowX = t.m11() * t.m11() + t.m12() * t.m12();
    const qreal rowY = t.m21() * t.m21() + t.m22() * t.m22();
    if (std::abs(columnX - columnY) > std::abs(rowX - rowY)) {
        *scale = std::sqrt(std::max(columnX, columnY));
        return type == QTransform::TxRotate && qFuzzyCompare(columnX, columnY);
    }
    *scale = std::sqrt(std::max(rowX, rowY));
    return type == QTransform::TxRotate && qFuzzyCompare(rowX, rowY);
}

// A dashed pen along a path many thousand patterns long is drawn by the
// painter in a way of its own; such paths are left to it.
constexpr qreal kLongestDashedRun = 1000; // patterns along the path's longer side

bool dashesLeftToPainter(const QPainterPath& path, const QPen& pen)
{
    if (pen.style() == Qt::SolidLine)
        return false;
    const qreal width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    qreal pattern = 0;
    for (qreal dash : pen.dashPattern())
        pattern += std::max<qreal>(dash, 0);
    pattern *= width;
    const QRectF bounds = path.controlPointRect();
    const qreal extent = std::max(bounds.width(), bounds.height()) + 2 * width;
    return pattern <= 0 || extent / pattern > kLongestDashedRun;
}

// A dashed pen whose first dash is longer than the path draws one dash over
// the whole path, which is the path stroked with no dashes at all. The
// painter's dashing of such a path is very slow once the pen is much wider
// than the shape is round (a circle 4 inches across drawn with a 25-inch pen
// takes seconds at print resolution), so it is stroked solid instead.
QPen penForLength(const QPainterPath& path, const QPen& pen)
{
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || pen.isCosmetic() || pen.widthF() <= 0)
        return pen;
    const QList<qreal> dashes = pen.dashPattern();
    if (dashes.isEmpty() || dashes.first() * pen.widthF() < path.length())
        return pen;
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    return solid;
}

struct StrokeKey
{
    QPainterPath path;
    size_t pathHash = 0;
    qreal width = 0;
    int cap = 0;
    int join = 0;
    qreal miterLimit = 0;
    int style = 0;
    QList<qreal> dashes;
    qreal dashOffset = 0;
    qreal scale = 0; // dashed pens: the device scale they were laid out for

    bool operator==(const StrokeKey& o) const
    {
        if (pathHash != o.pathHash || width != o.width || cap != o.cap || join != o.join ||
            miterLimit != o.miterLimit || style != o.style || dashes != o.dashes ||
            dashOffset != o.dashOffset || scale != o.scale)
            return false;
        const int n = path.elementCount();
        if (n != o.path.elementCount())
            return false;
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element& a = path.elementAt(i);
            const QPainterPath::Element& b = o.path.elementAt(i);
            if (a.type != b.type || a.x != b.x || a.y != b.y)
                return false;
        }
        return true;
    }
};

size_t qHash(const StrokeKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.pathHash, k.width, k.cap, k.join, k.miterLimit, k.style, k.dashOffset, k.scale);
}

StrokeKey keyFor(const QPainterPath& path, const QPen& pen)
{
    StrokeKey key;
    key.path = path;
    size_t h = 0;
    for (int i = 0, n = path.elementCount(); i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        h = qHashMulti(h, int(e.type), e.x, e.y);
    }
    key.pathHash = h;
    key.width = pen.widthF();
    key.cap = int(pen.capStyle());
    key.join = int(pen.joinStyle());
    key.miterLimit = pen.miterLimit();
    key.style = int(pen.style());
    if (pen.style() != Qt::SolidLine) {
        key.dashes = pen.dashPattern();
        key.dashOffset = pen.dashOffset();
    }
    return key;
}

// The design view draws the same outlines on every paint. They are kept
// per thread (the strips of a frame and the sections of an export are drawn
// on threads of their own, and a path's lazily worked-out data must not be
// shared between threads), weighed by their points and those of the key's
// path: some 6 MB a thread at most.
constexpr int kCachedStrokePoints = 256 * 1024;

using StrokeCache = QCache<StrokeKey, QPainterPath>;

StrokeCache& threadStrokes()
{
    static QThreadStorage<StrokeCache*> strokes;
    if (!strokes.hasLocalData())
        strokes.setLocalData(new StrokeCache(kCachedStrokePoints));
    return *strokes.localData();
}

// The outline a stroker gives a closed path has an outer and an inner loop.
// A pen wider than the shape's narrower side covers all of the inside, but
// the inner loop has then turned inside out and, filled by winding, cuts a
// hole in it (a circle stroked far wider than itself came out blank). The
// outer loop once more over the outline fills it: every point inside the
// outer loop is then covered at least once.
QPainterPath wholeWhereThePenCoversTheInside(QPainterPath outline, const QPainterPath& path, const QPen& pen)
{
    const QRectF box = path.boundingRect();
    const int elements = path.elementCount();
    if (elements < 3 || pen.widthF() < std::min(box.width(), box.height()))
        return outline;
    // One closed subpath only: a move to at the start and none after it.
    for (int i = 1; i < elements; ++i)
        if (path.elementAt(i).isMoveTo())
            return outline;
    const QPainterPath::Element first = path.elementAt(0), last = path.elementAt(elements - 1);
    if (QPointF(first) != QPointF(last))
        return outline;
    QPainterPath outer;
    qreal outerArea = -1;
    QPainterPath loop;
    const auto endLoop = [&] {
        const QRectF b = loop.boundingRect();
        if (!loop.isEmpty() && b.width() * b.height() > outerArea) {
            outerArea = b.width() * b.height();
            outer = loop;
        }
        loop = QPainterPath();
    };
    for (int i = 0, n = outline.elementCount(); i < n; ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo()) {
            endLoop();
            loop.moveTo(e);
        } else if (e.isLineTo()) {
            loop.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < n) {
            loop.cubicTo(e, outline.elementAt(i + 1), outline.elementAt(i + 2));
            i += 2;
        }
    }
    endLoop();
    outline.setFillRule(Qt::WindingFill);
    outline.addPath(outer);
    return outline;
}

QPainterPath outlineOf(const QPainterPath& path, const QPen& pen, qreal deviceScale)
{
    StrokeKey key = keyFor(path, pen);
    if (pen.style() != Qt::SolidLine)
        key.scale = deviceScale;
    StrokeCache& cache = threadStrokes();
    if (const QPainterPath* hit = cache.object(key))
        return *hit;
    QPainterPath outline;
    if (pen.style() == Qt::SolidLine || deviceScale <= 0) {
        outline = wholeWhereThePenCoversTheInside(QPainterPathStroker(pen).createStroke(path), path, pen);
    } else {
        // The painter lays dashes along curves flattened finely enough for
        // the device; the same comes out of stroking the path at device size.
        QPen scaled = pen;
        scaled.setWidthF(pen.widthF() * deviceScale);
        const QPainterPath big = QTransform::fromScale(deviceScale, deviceScale).map(path);
        outline = QTransform::fromScale(1 / deviceScale, 1 / deviceScale)
                      .map(QPainterPathStroker(scaled).createStroke(big));
    }
    const qsizetype cost = 1 + outline.elementCount() + path.elementCount();
    cache.insert(std::move(key), new QPainterPath(outline), cost);
    return outline;
}

qreal penScaleOf(const QPainter& painter)
{
    qreal scale = 1;
    shapeKeepingScale(painter.deviceTransform(), &scale);
    return scale;
}

// Whether the raster engine draws `pen` with its own thin-line code rather
// than by filling the stroke's outline: pens no wider than a device pixel
// under a transform that keeps shapes (or without smoothing).
bool drawnAsThinLine(const QPainter& painter, const QPen& pen)
{
    if (pen.isCosmetic())
        return true;
    qreal scale = 1;
    const bool keepsShapes = shapeKeepingScale(painter.deviceTransform(), &scale);
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    return (keepsShapes || !smooth) && pen.widthF() * scale <= 1;
}

// A path of separate straight segments only (move, line, move, line...).
bool separateSegments(const QPainterPath& path)
{
    for (int i = 0, n = path.elementCount(); i < n; ++i)
        if (path.elementAt(i).type !=
            (i % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
    return true;
}

// Whether the painter's own stroking fills the stroke's outline, the way
// the kept outlines are drawn. Under a transform that keeps shapes the
// raster engine draws separate straight segments as lines of its own.
bool fillsOutline(const QPainter& painter, const QPainterPath& path, const QPen& pen, bool polyline)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (path.isEmpty() || !engine || engine->type() != QPaintEngine::Raster || pen.style() == Qt::NoPen ||
        drawnAsThinLine(painter, pen) || dashesLeftToPainter(path, pen))
        return false;
    qreal scale = 1;
    if (!polyline && pen.capStyle() <= Qt::SquareCap &&
        shapeKeepingScale(painter.deviceTransform(), &scale) && separateSegments(path))
        return false;
    return true;
}

// Fills the kept outline of `path` where that gives the painter's own
// pixels (an empty path has none to keep); strokes with the painter itself
// otherwise, on a strip of a frame through the painter on the whole frame,
// as the painter lays such lines out from the edges of its device.
template <class Native>
void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen, bool polyline, Native native)
{
    if (fillsOutline(painter, path, pen, polyline)) {
        painter.fillPath(outlineOf(path, pen, penScaleOf(painter)), pen.brush());
        return;
    }
    if (FrameStrip* strip = FrameStrip::Of(painter); strip && !painter.hasClipping()) {
        native(strip->Whole(painter));
        return;
    }
    native(painter);
}

// Polylines of more points than this are stroked only where they can show.
constexpr qsizetype kLongPolyline = 4096;
// How far beyond its segment a stroke's ink reaches, in pen widths: a
// mitred corner goes out to the miter limit, ten half widths.
constexpr qreal kMiterReach = 5.0;

// The runs of `points` whose segments can reach the painter's device, each
// widened by two segments on either side so that the joins near the edge
// stay as they are; the whole line as one run when all of it can show.
// `reach` is how far (in the painter's units) a segment's ink goes beyond it.
QList<QPolygonF> visibleRuns(const QPainter& painter, const QPolygonF& points, qreal reach)
{
    const QPaintDevice* device = painter.device();
    bool invertible = false;
    const QTransform toLocal = painter.deviceTransform().inverted(&invertible);
    if (!device || !invertible)
        return {points};
    const QRectF visible = toLocal.mapRect(QRectF(0, 0, device->width(), device->height()))
                               .adjusted(-reach, -reach, reach, reach);
    const qsizetype segments = points.size() - 1;
    QList<QPolygonF> runs;
    qsizetype i = 0;
    while (i < segments) {
        const auto reaches = [&](qsizetype k) {
            const QPointF a = points[k], b = points[k + 1];
            return std::max(a.x(), b.x()) >= visible.left() && std::min(a.x(), b.x()) <= visible.right() &&
                   std::max(a.y(), b.y()) >= visible.top() && std::min(a.y(), b.y()) <= visible.bottom();
        };
        if (!reaches(i)) {
            ++i;
            continue;
        }
        qsizetype last = i;
        // Two segments that miss in a row end the run.
        for (qsizetype k = i + 1; k < segments && k <= last + 2; ++k) {
            if (reaches(k))
                last = k;
        }
        const qsizetype from = std::max<qsizetype>(0, i - 2);
        const qsizetype to = std::min(segments, last + 3); // the run's last point
        runs.append(points.mid(from, to - from + 1));
        i = last + 3;
    }
    if (runs.size() == 1 && runs.first().size() == points.size())
        return {points};
    return runs;
}

} // namespace

namespace StrokeDrawing {

void StrokePath(QPainter& painter, const QPainterPath& path, const QPen& dashed)
{
    if (path.isEmpty())
        return;
    const QPen pen = penForLength(path, dashed);
    stroke(painter, path, pen, false, [&](QPainter& p) { p.strokePath(path, pen); });
}

void StrokePolyline(QPainter& painter, const QPolygonF& points, const QPen& dashed)
{
    if (points.size() < 2)
        return;
    // A long solid line (a freehand line of many points) on a band or strip
    // of the picture is stroked where it can show: the outline of the whole
    // line would be worked out, and kept, for every band it crosses. A dash
    // pattern runs along the whole line, so dashed lines are left whole.
    if (points.size() > kLongPolyline && dashed.style() == Qt::SolidLine && !dashed.isCosmetic() &&
        points.first() != points.last() && painter.paintEngine() &&
        painter.paintEngine()->type() == QPaintEngine::Raster) {
        const qreal reach = dashed.widthF() * kMiterReach + 2.0 / penScaleOf(painter);
        const QList<QPolygonF> runs = visibleRuns(painter, points, reach);
        if (runs.isEmpty())
            return;
        if (runs.size() > 1 || runs.first().size() != points.size()) {
            QPainterPath outlines;
            outlines.setFillRule(Qt::WindingFill);
            bool filled = true;
            for (const QPolygonF& run : runs) {
                QPainterPath line;
                line.addPolygon(run);
                if (!fillsOutline(painter, line, dashed, true)) {
                    filled = false;
                    break;
                }
                outlines.addPath(outlineOf(line, dashed, penScaleOf(painter)));
            }
            if (filled) {
                // One fill of them all, so that where runs cross each other
                // the ink goes down once, as with the whole outline.
                painter.fillPath(outlines, dashed.brush());
                return;
            }
        }
    }
    QPainterPath line;
    line.addPolygon(points);
    const QPen pen = penForLength(line, dashed);
    auto native = [&](QPainter& p) {
        const QPen before = p.pen();
        p.setPen(pen);
        p.drawPolyline(points);
        p.setPen(before);
    };
    // A polyline back at its start stays open for the painter, while a path
    // stroker would join its ends.
    if (points.first() == points.last())
        line = QPainterPath();
    stroke(painter, line, pen, true, native);
}

void StrokeLine(QPainter& painter, const QLineF& line, const QPen& dashed)
{
    // A line of no length has no outline to keep (its pen may still show a dot).
    QPainterPath path;
    if (line.p1() != line.p2()) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    const QPen pen = path.isEmpty() ? dashed : penForLength(path, dashed);
    auto native = [&](QPainter& p) {
        const QPen before = p.pen();
        p.setPen(pen);
        p.drawLine(line);
        p.setPen(before);
    };
    stroke(painter, path, pen, false, native);
}

} // namespace StrokeDrawing
