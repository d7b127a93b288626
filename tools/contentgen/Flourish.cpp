/*
 * Builds the ornament for a greeting as a single painter path, placed by the bounds of the text.
 * Shape picks a builder by name, and the builders put their figures together from small helpers:
 * tapered strokes, diamonds, hearts, stars and leaves. In the builders f is the font size, and
 * nearly all distances are shares of it, so an ornament grows with its lettering. Coordinates are
 * those of the text rectangle with y pointing down, so adding to y moves towards the bottom of the
 * picture. Nothing is painted here; the caller chooses the colour and fills the path.
 */
#include "Flourish.h"

#include "SourceFile.h"

#include <QtMath>
#include <functional>

namespace Flourish {

namespace {

using Curve = std::function<QPointF(double)>;

// A stroke along `curve` (t from 0 to 1) whose width swells from nothing to
// `width` and back, like a pen pressed harder in the middle.
QPainterPath Tapered(const Curve& curve, double width, double swellAt = 0.5)
{
    // The curve is sampled at 121 points and drawn as straight pieces, so a much longer or more
    // tightly wound curve may need more steps.
    constexpr int kSteps = 120;
    QList<QPointF> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const QPointF p = curve(t);
        // The direction comes from two nearby samples. Both are held within 0 to 1, so at the ends
        // the difference is one-sided and the curve is not asked for points outside its range.
        const QPointF ahead = curve(std::min(1.0, t + 0.002)) - curve(std::max(0.0, t - 0.002));
        const double length = std::hypot(ahead.x(), ahead.y());
        // Where the two samples coincide there is no direction; the zero normal then lets both
        // edges meet on the curve instead of dividing by zero.
        const QPointF normal = length > 0 ? QPointF(-ahead.y() / length, ahead.x() / length) : QPointF();
        // Remaps t so that the widest point, u = 0.5, falls at swellAt. With swellAt 0.4, t = 0.2
        // gives u = 0.25 and t = 0.7 gives u = 0.75. swellAt has to lie below 1, or the last
        // sample divides zero by zero.
        const double u = t < swellAt ? t / swellAt * 0.5 : 0.5 + (t - swellAt) / (1 - swellAt) * 0.5;
        // The power below 1 fattens the stroke towards its ends. The small constant keeps the tips
        // from closing entirely: they stay 4 % of width across, and the middle reaches 104 %.
        const double half = width / 2 * std::pow(std::sin(M_PI * u), 0.8) + width * 0.02;
        left.append(p + normal * half);
        right.append(p - normal * half);
    }
    // Down one edge and back along the other in reverse order, which makes a closed band; without
    // the reversal the edges would cross.
    QPainterPath path;
    path.moveTo(left.front());
    for (const QPointF& p : left)
        path.lineTo(p);
    for (auto it = right.crbegin(); it != right.crend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// A point on the cubic Bezier curve from a (t = 0) to d (t = 1), with b and c pulling it without
// lying on it in general.
QPointF Cubic(QPointF a, QPointF b, QPointF c, QPointF d, double t)
{
    const double s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

// Taller than wide: r = 10 gives a diamond 20 high and 14 across.
QPainterPath Diamond(QPointF centre, double r)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - r);
    path.lineTo(centre.x() + r * 0.7, centre.y());
    path.lineTo(centre.x(), centre.y() + r);
    path.lineTo(centre.x() - r * 0.7, centre.y());
    path.closeSubpath();
    return path;
}

// Drawn upright round the origin, with the tip at half of size below it and the notch above it,
// then turned and moved into place.
QPainterPath Heart(QPointF centre, double size, double degrees)
{
    QPainterPath path;
    const double s = size / 2;
    path.moveTo(0, s);
    path.cubicTo(-1.6 * s, -0.1 * s, -0.9 * s, -1.25 * s, 0, -0.45 * s);
    path.cubicTo(0.9 * s, -1.25 * s, 1.6 * s, -0.1 * s, 0, s);
    // Qt applies the step added last to the points first, so the heart turns about its own centre
    // and is moved afterwards. Swapping the two calls would swing it round the picture's origin.
    // Positive degrees turn clockwise on screen.
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    return turn.map(path);
}

QPainterPath Star(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    // Ten corners 36 degrees apart, starting straight up at -90; the even ones lie on the outer
    // radius and the odd ones on the inner, which gives five points.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// Drawn from the origin along the x axis and then turned about that point, so base stays on the
// stem and the tip points along degrees. The control points lie further out near the base, which
// puts the fuller part there.
QPainterPath Leaf(QPointF base, double length, double degrees)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(length * 0.3, -length * 0.32, length * 0.75, -length * 0.25, length, 0);
    path.cubicTo(length * 0.75, length * 0.25, length * 0.3, length * 0.32, 0, 0);
    QTransform turn;
    turn.translate(base.x(), base.y());
    turn.rotate(degrees);
    return turn.map(path);
}

// Sags below the text and rises to the right. At a font size of 100 the stroke starts 27 pixels
// below the text, ends 4 below it and runs 10 past its right edge.
QPainterPath Swash(const QRectF& text, double f)
{
    const double y = text.bottom() + f * 0.22;
    const QPointF a(text.left() + text.width() * 0.02, y + f * 0.05);
    const QPointF d(text.right() + f * 0.1, y - f * 0.18);
    const QPointF b(text.left() + text.width() * 0.35, y + f * 0.28);
    const QPointF c(text.left() + text.width() * 0.75, y + f * 0.05);
    return Tapered([&](double t) { return Cubic(a, b, c, d, t); }, f * 0.09, 0.4);
}

// A line that leaves `start` towards `direction` (1 right, -1 left) and ends
// in an inward curl.
QPainterPath Curl(QPointF start, double direction, double length, double f)
{
    const double turns = 1.35;
    // The first 55 % of t is the nearly straight run, bowed slightly upwards; the rest is a spiral
    // of 1.35 turns whose radius shrinks from 0.2 f to 0.05 f. direction mirrors x only, so both
    // curls turn upwards.
    const Curve curve = [=](double t) {
        if (t < 0.55) {
            const double u = t / 0.55;
            return QPointF(start.x() + direction * length * u, start.y() - f * 0.06 * std::sin(M_PI * u));
        }
        const double u = (t - 0.55) / 0.45;
        const double radius = f * 0.2 * (1 - 0.75 * u);
        const double angle = u * turns * 2 * M_PI;
        const QPointF centre(start.x() + direction * length, start.y() - f * 0.2);
        return QPointF(centre.x() + direction * radius * std::cos(angle),
                       centre.y() - radius * std::sin(angle));
    };
    return Tapered(curve, f * 0.06, 0.35);
}

QPainterPath Swirls(const QRectF& text, double f)
{
    const QPointF centre(text.center().x(), text.bottom() + f * 0.45);
    // The font-size limit keeps the curls from stretching under long lines. At size 100, text 600
    // wide gives 180, and text 1000 wide gives 220 instead of 300.
    const double length = std::min(text.width() * 0.3, f * 2.2);
    QPainterPath path = Diamond(centre, f * 0.1);
    // The curls start 0.12 f from the centre, just clear of the diamond, which reaches 0.07 f
    // sideways.
    path.addPath(Curl(centre + QPointF(f * 0.12, 0), 1, length, f));
    path.addPath(Curl(centre - QPointF(f * 0.12, 0), -1, length, f));
    return path;
}

QPainterPath Hearts(const QRectF& text, double f)
{
    const double y = text.center().y();
    // The opposite angles tilt the hearts away from the text at the top, with their tips turned
    // towards it. The small pair sits higher on the left and lower on the right.
    QPainterPath path = Heart(QPointF(text.left() - f * 0.5, y), f * 0.5, -14);
    path.addPath(Heart(QPointF(text.right() + f * 0.5, y), f * 0.5, 14));
    path.addPath(Heart(QPointF(text.left() - f * 0.78, y - f * 0.38), f * 0.22, -24));
    path.addPath(Heart(QPointF(text.right() + f * 0.78, y + f * 0.34), f * 0.22, 24));
    return path;
}

QPainterPath Stars(const QRectF& text, double f)
{
    // Clear of the letters: script capitals and swashes reach into the corners.
    QPainterPath path = Star(text.topRight() + QPointF(f * 0.42, -f * 0.12), f * 0.3, f * 0.12);
    path.addPath(Star(text.topRight() + QPointF(f * 0.75, f * 0.3), f * 0.15, f * 0.06));
    path.addPath(Star(text.topRight() + QPointF(f * 0.02, -f * 0.42), f * 0.12, f * 0.05));
    path.addPath(Star(text.bottomLeft() + QPointF(-f * 0.42, f * 0.12), f * 0.2, f * 0.08));
    path.addPath(Star(text.bottomLeft() + QPointF(-f * 0.75, -f * 0.25), f * 0.1, f * 0.04));
    return path;
}

QPainterPath Laurel(const QRectF& text, double f)
{
    QPainterPath path;
    const QPointF base(text.center().x(), text.bottom() + f * 0.35);
    const double reach = std::min(text.width() * 0.42, f * 3.0);
    // side mirrors the x offsets, so both sprigs grow outwards from the middle.
    for (const double side : {-1.0, 1.0}) {
        const QPointF a = base + QPointF(side * f * 0.1, 0);
        const QPointF b = base + QPointF(side * reach * 0.5, f * 0.12);
        const QPointF c = base + QPointF(side * reach * 0.95, -f * 0.05);
        const QPointF d = base + QPointF(side * reach * 1.05, -f * 0.4);
        const Curve stem = [=](double t) { return Cubic(a, b, c, d, t); };
        path.addPath(Tapered(stem, f * 0.05, 0.3));
        for (int i = 1; i <= 7; ++i) {
            // Dividing by 7.5 keeps the last leaf at t = 0.93, short of the stem's tip, and leaves
            // room for the look-ahead of 0.01 below.
            const double t = i / 7.5;
            const QPointF p = stem(t);
            const QPointF ahead = stem(t + 0.01) - p;
            const double along = qRadiansToDegrees(std::atan2(ahead.y(), ahead.x()));
            // Leaves shrink towards the tip, from 0.32 f for the first pair to 0.2 f for the
            // seventh.
            const double length = f * (0.34 - 0.02 * i);
            // The stem's direction is reversed on the left sprig, so the sign of side is needed to
            // keep this leaf on the upper side of both; the next, slightly shorter one goes on the
            // lower side.
            path.addPath(Leaf(p, length, along - side * 38));
            path.addPath(Leaf(p, length * 0.9, along + side * 40));
        }
    }
    return path;
}

QPainterPath Dots(const QRectF& text, double f)
{
    QPainterPath path;
    const double y = text.bottom() + f * 0.35;
    for (int i = -4; i <= 4; ++i) {
        // The radius falls from 0.09 f in the middle to 0.026 f at the fourth dot on either side.
        // More dots would need a smaller step, since the radius would drop below zero at the
        // sixth.
        const double r = f * (0.09 - 0.016 * std::abs(i));
        path.addEllipse(QPointF(text.center().x() + i * f * 0.32, y), r, r);
    }
    return path;
}

QPainterPath Rule(const QRectF& text, double f)
{
    const QPointF centre(text.center().x(), text.bottom() + f * 0.38);
    const double half = std::min(text.width() * 0.45, f * 3.2);
    // At least 1.5 pixels, so the line does not fade at small sizes: size 40 would otherwise give
    // 1 pixel.
    const double thick = std::max(1.5, f * 0.025);
    QPainterPath path = Diamond(centre, f * 0.11);
    path.addRect(QRectF(centre.x() - half, centre.y() - thick / 2, half - f * 0.2, thick));
    path.addRect(QRectF(centre.x() + f * 0.2, centre.y() - thick / 2, half - f * 0.2, thick));
    path.addEllipse(QPointF(centre.x() - half - f * 0.08, centre.y()), f * 0.04, f * 0.04);
    path.addEllipse(QPointF(centre.x() + half + f * 0.08, centre.y()), f * 0.04, f * 0.04);
    return path;
}

} // namespace

QPainterPath Shape(const QString& kind, const QRectF& text, double fontSize, const SourceEntry& entry)
{
    QPainterPath path;
    if (kind == u"none")
        return path;
    if (kind == u"swash")
        path = Swash(text, fontSize);
    else if (kind == u"swirls")
        path = Swirls(text, fontSize);
    else if (kind == u"hearts")
        path = Hearts(text, fontSize);
    else if (kind == u"stars")
        path = Stars(text, fontSize);
    else if (kind == u"laurel")
        path = Laurel(text, fontSize);
    else if (kind == u"dots")
        path = Dots(text, fontSize);
    else if (kind == u"rule")
        path = Rule(text, fontSize);
    else
        entry.Fail(QStringLiteral("unknown flourish '%1'").arg(kind));
    // Set last because each builder returns a path with Qt's default odd-even rule, under which an
    // area covered by two figures, such as a leaf over its stem, would be left empty.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace Flourish
