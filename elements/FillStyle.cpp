#include "elements/FillStyle.h"

#include "elements/HatchPattern.h"

#include <QCache>
#include <QLinearGradient>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <array>
#include <cmath>

namespace {

enum class Direction
{
    Horizontal,       // left to right
    Vertical,         // top to bottom
    ForwardDiagonal,  // top-left to bottom-right
    BackwardDiagonal, // top-right to bottom-left
};

struct Linear
{
    Direction direction;
    bool fromSecond; // the ramp starts with the second fill colour
    bool bell;       // starts and ends in the first colour, the other in the middle
};

// Styles 25 to 36. The ramp runs along the direction over the element's
// rectangle; diagonal ramps run corner to corner, their colour constant along
// lines parallel to the other diagonal.
constexpr Linear kLinear[12] = {
    {Direction::Horizontal, true, false},       // 25
    {Direction::Horizontal, true, true},        // 26
    {Direction::Horizontal, false, false},      // 27
    {Direction::Vertical, true, false},         // 28
    {Direction::Vertical, true, true},          // 29
    {Direction::Vertical, true, false},         // 30, the same as 28
    {Direction::ForwardDiagonal, true, false},  // 31
    {Direction::ForwardDiagonal, true, true},   // 32
    {Direction::ForwardDiagonal, false, false}, // 33
    {Direction::BackwardDiagonal, true, false}, // 34
    {Direction::BackwardDiagonal, true, true},  // 35
    {Direction::BackwardDiagonal, false, false} // 36
};

constexpr int kFirstLinear = 25;
constexpr int kLastLinear = 36;
constexpr int kEllipseGradient = 37;
constexpr int kFirstRectGradient = 38;
constexpr int kLastRectGradient = 42;

// Centre points of styles 38 to 42, as fractions of the rectangle.
constexpr QPointF kRectCentres[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};

// The bell blend: how far towards the end colour the ramp is at t (0..1).
// It rises along a normal distribution's S curve to 1 at the focus and falls
// back the same way to 0 at the end.
constexpr qreal kBellFocus = 0.5;
constexpr qreal kBellScale = 1.0;
constexpr int kBellStops = 128; // stops per half; enough for a smooth curve at any size
// A PDF reader blends between stops itself, and every stop is an object of
// the file: every eighth stop keeps the curve smooth there.
constexpr int kBellStopsInPdf = kBellStops / 8;

qreal bellFactor(qreal t)
{
    const qreal s = t <= kBellFocus ? t / kBellFocus : (1.0 - t) / (1.0 - kBellFocus);
    // Two standard deviations either side of the middle of each half.
    constexpr qreal k = 2.0;
    const qreal lo = std::erf(-k / std::sqrt(2.0));
    const qreal hi = std::erf(k / std::sqrt(2.0));
    return kBellScale * (std::erf(k * (2.0 * s - 1.0) / std::sqrt(2.0)) - lo) / (hi - lo);
}

QRgb mixed(QRgb a, QRgb b, qreal f)
{
    auto mix = [f](int x, int y) { return int(x + (y - x) * f + 0.5); };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                 mix(qAlpha(a), qAlpha(b)));
}

// The stops of a bell blend from one colour to another. The curve is the
// same for every fill, and the design view draws the same fills on every
// paint (a frame in several strips, each drawing every element): the stops
// of the last few pairs of colours are kept, shared by all threads.
constexpr int kBellStopsCacheEntries = 64;

QGradientStops bellStops(QRgb from, QRgb to)
{
    static QMutex mutex;
    static QCache<QPair<QRgb, QRgb>, QGradientStops> cache(kBellStopsCacheEntries);
    const QPair<QRgb, QRgb> key(from, to);
    {
        QMutexLocker lock(&mutex);
        if (const QGradientStops* hit = cache.object(key))
            return *hit;
    }
    static const std::array<qreal, 2 * kBellStops + 1> factors = [] {
        std::array<qreal, 2 * kBellStops + 1> f{};
        for (int i = 0; i <= 2 * kBellStops; ++i)
            f[size_t(i)] = bellFactor(qreal(i) / (2 * kBellStops));
        return f;
    }();
    QGradientStops stops;
    stops.reserve(qsizetype(factors.size()));
    for (int i = 0; i <= 2 * kBellStops; ++i)
        stops.append({qreal(i) / (2 * kBellStops), QColor::fromRgba(mixed(from, to, factors[size_t(i)]))});
    QMutexLocker lock(&mutex);
    cache.insert(key, new QGradientStops(stops));
    return stops;
}

// Every eighth of the stops, the last one included.
QGradientStops thinned(const QGradientStops& stops)
{
    constexpr int step = kBellStops / kBellStopsInPdf;
    QGradientStops fewer;
    for (qsizetype i = 0; i < stops.size(); i += step)
        fewer.append(stops[i]);
    if (!stops.isEmpty() && (stops.size() - 1) % step != 0)
        fewer.append(stops.last());
    return fewer;
}

// Maps the unit square onto `rect`. An axis of no extent counts as one unit,
// so that the brush stays defined for shapes that reach beyond a flat rectangle.
QTransform unitToRect(const QRectF& rect)
{
    const qreal w = rect.width() > 0 ? rect.width() : 1.0;
    const qreal h = rect.height() > 0 ? rect.height() : 1.0;
    return QTransform(w, 0, 0, h, rect.x(), rect.y());
}

qreal deviceScaleOf(const QPainter& painter)
{
    const qreal s = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    return s > 0 ? s : 1.0;
}

// Whether the painter writes a PDF: it spells out a repeating gradient as
// one stop after another over the whole page, megabytes for each fill.
bool onPdf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

QBrush linearBrush(const QRectF& rect, const Linear& ramp, QRgb fill, QRgb second, bool padded)
{
    QPointF start, end;
    switch (ramp.direction) {
    case Direction::Horizontal:
        start = {0, 0}, end = {1, 0};
        break;
    case Direction::Vertical:
        start = {0, 0}, end = {0, 1};
        break;
    case Direction::ForwardDiagonal:
        start = {0, 0}, end = {1, 1};
        break;
    case Direction::BackwardDiagonal:
        start = {1, 0}, end = {0, 1};
        break;
    }
    QLinearGradient gradient(start, end);
    // Beyond the rectangle the ramp repeats. The shapes lie within their
    // rectangle, so where repeating costs (a PDF) the ends may pad instead.
    gradient.setSpread(padded ? QGradient::PadSpread : QGradient::RepeatSpread);
    const QRgb from = ramp.fromSecond ? second : fill;
    const QRgb to = ramp.fromSecond ? fill : second;
    if (ramp.bell) {
        gradient.setStops(padded ? thinned(bellStops(from, to)) : bellStops(from, to));
    } else {
        gradient.setColorAt(0, QColor::fromRgba(from));
        gradient.setColorAt(1, QColor::fromRgba(to));
    }
    QBrush brush(gradient);
    brush.setTransform(unitToRect(rect));
    return brush;
}

// Style 37: from the centre colour in the middle of the ellipse inscribed in
// the rectangle to the surround colour on the ellipse; nothing outside it. The
// last device pixel beyond the ellipse fades out, so its edge is smooth where
// it cuts through a larger shape.
void fillEllipseGradient(QPainter& painter, const QPainterPath& shape, const QRectF& rect, QRgb centre,
                         QRgb surround)
{
    const qreal semiAxis = std::max(rect.width(), rect.height()) / 2;
    const qreal fade = semiAxis > 0 ? 1.0 / (deviceScaleOf(painter) * semiAxis) : 0.0;
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.5 * (1.0 + fade));
    gradient.setColorAt(0, QColor::fromRgba(centre));
    gradient.setColorAt(1.0 / (1.0 + fade), QColor::fromRgba(surround));
    gradient.setColorAt(1, QColor::fromRgba(surround & 0x00FFFFFFu));
    gradient.setSpread(QGradient::PadSpread);
    QBrush brush(gradient);
    brush.setTransform(unitToRect(rect));
    painter.fillPath(shape, brush);
}

// How far a point (u, v) of the unit square lies from `centre` towards the
// square's boundary, along the ray from the centre through the point: 0 at the
// centre, 1 on the boundary.
qreal rayFraction(qreal u, qreal v, QPointF centre)
{
    auto axis = [](qreal p, qreal c) {
        if (p >= c)
            return c < 1 ? (p - c) / (1 - c) : 0.0;
        return c > 0 ? (c - p) / c : 0.0;
    };
    return std::max(axis(u, centre.x()), axis(v, centre.y()));
}

// Styles 38 to 42: the colour runs from the centre point to the rectangle's
// edge by the fraction of the way along the ray, which is linear within each
// triangle of the centre and one edge. The whole function is laid into one
// smoothly sampled texture whose samples sit on a regular grid of the
// rectangle, including its edges: linear pieces come out exact, the creases
// along the triangles' borders within a fraction of a colour step, and the
// fill has no seams (separate triangle fills would leave antialiasing seams).
constexpr int kRectGradientSteps = 128; // even: a centre line falls on samples

// The samples depend only on the centre and the two colours, and the design
// view draws the same fills on every paint: the last few sets are kept
// (shared by sections drawn on several threads).
constexpr int kRectGradientCacheEntries = 64;

struct SamplesKey
{
    qreal cx;
    qreal cy;
    QRgb centre;
    QRgb surround;
    bool operator==(const SamplesKey&) const = default;
};

size_t qHash(const SamplesKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.cx, k.cy, k.centre, k.surround);
}

QImage rectGradientSamples(QPointF centre, QRgb centreColor, QRgb surround)
{
    static QMutex mutex;
    static QCache<SamplesKey, QImage> cache(kRectGradientCacheEntries);
    const SamplesKey key{centre.x(), centre.y(), centreColor, surround};
    {
        QMutexLocker lock(&mutex);
        if (const QImage* hit = cache.object(key))
            return *hit;
    }
    constexpr int n = kRectGradientSteps;
    QImage samples(n + 1, n + 1, QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j <= n; ++j) {
        auto* row = reinterpret_cast<QRgb*>(samples.scanLine(j));
        for (int i = 0; i <= n; ++i) {
            const qreal f = rayFraction(qreal(i) / n, qreal(j) / n, centre);
            row[i] = qPremultiply(mixed(centreColor, surround, f));
        }
    }
    QMutexLocker lock(&mutex);
    cache.insert(key, new QImage(samples));
    return samples;
}

void fillRectGradient(QPainter& painter, const QPainterPath& shape, const QRectF& rect, QPointF centre,
                      QRgb centreColor, QRgb surround)
{
    constexpr int n = kRectGradientSteps;
    const QImage samples = rectGradientSamples(centre, centreColor, surround);
    const QTransform unit = unitToRect(rect);
    const qreal sx = unit.m11() / n, sy = unit.m22() / n;
    QBrush brush(samples);
    brush.setTransform(QTransform(sx, 0, 0, sy, unit.dx() - 0.5 * sx, unit.dy() - 0.5 * sy));

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The gradient covers the rectangle only; a shape reaching beyond it (a
    // callout's tip) stays empty there.
    const QRectF bounds = shape.boundingRect();
    if (!rect.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(bounds))
        painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillPath(shape, brush);
    painter.restore();
}

void fillHatch(QPainter& painter, const QPainterPath& shape, const QRectF& rect, int style, QRgb fill,
               QRgb second)
{
    const qreal scale = deviceScaleOf(painter);
    if (onPdf(painter)) {
        // The PDF writer sizes a pattern by the painter alone: the cell goes
        // in at its own size, the painter scaled to the cell's pixels, so
        // the pattern stays a tiling pattern of the right size. The cell
        // goes in losslessly: JPEG would blur its lines and take ten times
        // the bytes.
        const QImage cell = HatchPattern::Cell(style, second, fill, 0);
        const qreal texel = HatchPattern::kCellSize / cell.width();
        const QTransform toCell = QTransform::fromScale(texel, texel) * QTransform::fromTranslate(rect.left(), rect.top());
        painter.save();
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.setTransform(toCell, true);
        painter.fillPath(toCell.inverted().map(shape), QBrush(cell));
        painter.restore();
        return;
    }
    const QBrush brush = HatchPattern::Brush(style, second, fill, rect.topLeft(), scale);
    painter.save();
    // Where a pattern pixel covers a device pixel or more it stays sharp (no
    // filtering between pattern pixels at any resolution); smaller ones are
    // sampled smoothly so that no line of the pattern drops out.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          HatchPattern::DevicePixelsPerPatternPixel(scale) < 1.0);
    painter.fillPath(shape, brush);
    painter.restore();
}

} // namespace

namespace FillStyle {

void Fill(QPainter& painter, const QPainterPath& shape, const QRectF& rect, int style, QRgb fill, QRgb second)
{
    if (style == 0 || shape.isEmpty())
        return;
    if (style >= HatchPattern::kFirstStyle && style <= HatchPattern::kLastStyle) {
        fillHatch(painter, shape, rect, style, fill, second);
    } else if (style >= kFirstLinear && style <= kLastLinear) {
        painter.fillPath(shape, linearBrush(rect, kLinear[style - kFirstLinear], fill, second, onPdf(painter)));
    } else if (style == kEllipseGradient) {
        fillEllipseGradient(painter, shape, rect, second, fill);
    } else if (style >= kFirstRectGradient && style <= kLastRectGradient) {
        fillRectGradient(painter, shape, rect, kRectCentres[style - kFirstRectGradient], second, fill);
    } else {
        painter.fillPath(shape, QColor::fromRgba(fill));
    }
}

} // namespace FillStyle
