/*
 * Builds the polygons that cut torn, saw, sharktooth and wave patterns out of a picture's sides;
 * it paints nothing itself. Each builder tests the Side bits in the same order, turns a side's
 * length and the cut's size into corners, and appends an outline that starts and ends on the
 * picture's edge, so that closing it runs along that edge. The toothed shapes divide in whole
 * pixels, spread what is left over the first steps and set the last corner outright. Torn also
 * draws from the caller's random generator, so the order of its sides decides the result.
 */
#include "picture/EdgeShapes.h"

#include "picture/EffectParams.h"
#include "picture/ProgramRandom.h"

#include <cmath>
#include <cstdlib>

namespace {

// Keeps a corner only every `spacing` pixels along the side: a point closer
// than that to the last corner kept takes the corner's place.
void thin(QPolygon& points, int spacing, bool alongY)
{
    if (points.isEmpty())
        return;
    // A replaced point becomes a copy of the kept corner, so the number of points stays the same.
    // Only the distance along the side counts, not the depth. With a spacing of 7, rows 0 to 6
    // collapse onto row 0's corner and row 7 starts the next.
    QPoint kept = points[0];
    for (int i = 1; i < points.size(); ++i) {
        const int gap = alongY ? points[i].y() - kept.y() : points[i].x() - kept.x();
        if (std::abs(gap) < spacing)
            points[i] = kept;
        else
            kept = points[i];
    }
}

// A torn side: one point per row (or column) at a random depth, thinned, with
// its ends pulled onto the picture's edge.
QPolygon tornSide(int length, int size, bool alongY, int edge, int direction, ProgramRandom& random)
{
    QPolygon points(length);
    for (int i = 0; i < length; ++i) {
        // One number is drawn for each point, including those that thinning drops afterwards: a
        // side of 300 pixels takes 300 draws.
        const int depth = edge + direction * (random.Next() % size);
        points[i] = alongY ? QPoint(depth, i) : QPoint(i, depth);
    }
    thin(points, size / 2, alongY);
    const int n = int(points.size());
    if (n < 2)
        return {};
    const QPoint start = alongY ? QPoint(edge, 0) : QPoint(0, edge);
    const QPoint end = alongY ? QPoint(edge, length) : QPoint(length, edge);
    points[0] = start;
    if (alongY) {
        // The second corner moves to the very start and the last but one to the very end, each
        // keeping its depth. The outline then enters and leaves the cut at right angles to the
        // edge instead of slanting across the corner.
        points[1].setY(0);
        points[n - 2].setY(length);
    } else {
        points[1].setX(0);
        points[n - 2].setX(length);
    }
    points[n - 1] = end;
    return points;
}

// The saw's tooth arithmetic for a side of `length`: the number of points,
// the step between teeth and the pixels left over. False when the side is
// too short for a tooth.
struct SawTeeth
{
    int count = 0;
    int step = 0;
    int rest = 0;
};
// Two points make a tooth, so the count is made odd and k teeth share the side. For length 100 and
// size 15, half is 7, n goes from 14 to 15, k is 7, the step 14 and the rest 2. Sizes below 2 fail
// the check on half, so Saw needs no size check of its own.
bool sawTeeth(int length, int size, SawTeeth& teeth)
{
    const int half = size / 2;
    if (half <= 0 || length <= 0)
        return false;
    int n = length / half;
    if (n % 2 == 0)
        ++n;
    const int k = (n - 1) / 2;
    if (k <= 0)
        return false;
    teeth = {n, length / k, length % k};
    return true;
}

// The extra pixel of the saw's steps while some of the rest is left.
int sawExtra(int& rest)
{
    // A rest of 2 gives 1, 1 and then 0. The counter is used up on the way, so sawTeeth has to
    // fill it afresh for each side.
    return --rest >= 0 ? 1 : 0;
}
// The sharktooth hands its rest out one point later.
int sharkExtra(int& rest)
{
    // A rest of 3 gives 1, 1, 0; the remaining pixel falls to the last step, whose end corner is
    // set outright.
    return --rest > 0 ? 1 : 0;
}

} // namespace

namespace EdgeShapes {

QList<QPolygon> Torn(int width, int height, int size, int sides, ProgramRandom& random)
{
    QList<QPolygon> polygons;
    if (size <= 0)
        return polygons;
    const auto add = [&](QPolygon p) {
        if (!p.isEmpty())
            polygons.append(std::move(p));
    };
    if (sides & Side::Left)
        add(tornSide(height, size, true, 0, 1, random));
    if (sides & Side::Top)
        add(tornSide(width, size, false, 0, 1, random));
    if (sides & Side::Right)
        add(tornSide(height, size, true, width, -1, random));
    if (sides & Side::Bottom)
        add(tornSide(width, size, false, height, -1, random));
    return polygons;
}

// The sides run clockwise: left upwards, top to the right, right downwards, bottom to the left.
// Each leaves out the corner it starts from when the side before it is cut too, so that no corner
// is cut twice.
QList<QPolygon> Saw(int width, int height, int size, int sides)
{
    QList<QPolygon> polygons;
    SawTeeth t;
    if ((sides & Side::Left) && sawTeeth((sides & Side::Bottom) ? height - size : height, size, t)) {
        const int length = (sides & Side::Bottom) ? height - size : height;
        QPolygon p;
        p << QPoint(0, length);
        // Odd points slant out to the full depth one step on, even points go straight back to the
        // edge. For length 100 and size 15 the odd points lie at 85, 71, 57, 43, 29 and 15, and
        // the corner at 0 ends the last step.
        for (int i = 1; i <= t.count - 3; ++i) {
            const int extra = sawExtra(t.rest);
            const int y = p.last().y();
            p << (i % 2 ? QPoint(size, y - t.step - extra) : QPoint(0, y));
        }
        p << QPoint(size, 0) << QPoint(0, 0);
        polygons.append(p);
    }
    const int x0 = (sides & Side::Left) ? size : 0;
    if ((sides & Side::Top) && sawTeeth(width - x0, size, t)) {
        QPolygon p;
        p << QPoint(x0, 0);
        for (int i = 1; i <= t.count - 3; ++i) {
            const int extra = sawExtra(t.rest);
            const int x = p.last().x();
            p << (i % 2 ? QPoint(x + t.step + extra, size) : QPoint(x, 0));
        }
        p << QPoint(width, size) << QPoint(width, 0);
        polygons.append(p);
    }
    const int y0 = (sides & Side::Top) ? size : 0;
    if ((sides & Side::Right) && sawTeeth(height - y0, size, t)) {
        QPolygon p;
        p << QPoint(width, y0);
        for (int i = 1; i <= t.count - 3; ++i) {
            const int extra = sawExtra(t.rest);
            const int y = p.last().y();
            p << (i % 2 ? QPoint(width - size, y + t.step + extra) : QPoint(width, y));
        }
        p << QPoint(width - size, height) << QPoint(width, height);
        polygons.append(p);
    }
    const int x1 = (sides & Side::Right) ? width - size : width;
    if ((sides & Side::Bottom) && sawTeeth(x1, size, t)) {
        QPolygon p;
        p << QPoint(x1, height);
        for (int i = 1; i <= t.count - 3; ++i) {
            const int extra = sawExtra(t.rest);
            const int x = p.last().x();
            p << (i % 2 ? QPoint(x - t.step - extra, height - size) : QPoint(x, height));
        }
        p << QPoint(0, height - size) << QPoint(0, height);
        polygons.append(p);
    }
    return polygons;
}

QList<QPolygon> Sharktooth(int width, int height, int size, int sides)
{
    QList<QPolygon> polygons;
    if (size <= 0)
        return polygons;
    // Left and right: the teeth run down the whole height.
    const auto upright = [&](int edge, int inner) {
        // For height 100 and size 15, n becomes 9: six steps of 16 with a rest of 4. The corners
        // lie at 17, 34, 51, 67 and 83, and the last step ends at 100.
        int n = height / size + 2;
        if (n % 2 == 0)
            ++n;
        if (n - 3 <= 0)
            return; // too short for a tooth: the side stays straight
        const int step = height / (n - 3);
        int rest = height % (n - 3);
        QPolygon p;
        p << QPoint(edge, 0) << QPoint(inner, 0);
        for (int i = 2; i <= n - 3; ++i) {
            const int extra = sharkExtra(rest);
            p << QPoint(i % 2 ? inner : edge, p.last().y() + step + extra);
        }
        p << QPoint(inner, height) << QPoint(edge, height);
        polygons.append(p);
    };
    // Top and bottom: between the left and right cuts.
    const int x0 = (sides & Side::Left) ? size : 0;
    const int x1 = (sides & Side::Right) ? width - size : width;
    const auto across = [&](int edge, int inner) {
        // With the left side cut too, width 100 and size 15 leave 85 pixels: n is 5, the step 21,
        // and the points lie at 15, 36, 57, 78 and 100.
        const int length = std::abs(x1 - x0);
        int n = length / size;
        if (n % 2 == 0)
            ++n;
        if (n - 1 <= 0)
            return;
        const int step = length / (n - 1);
        int rest = length % (n - 1);
        QPolygon p;
        p << QPoint(x0, edge);
        for (int i = 1; i <= n - 2; ++i) {
            const int extra = sharkExtra(rest);
            p << QPoint(p.last().x() + step + extra, i % 2 ? inner : edge);
        }
        p << QPoint(x1, edge);
        polygons.append(p);
    };
    if (sides & Side::Left)
        upright(0, size);
    if (sides & Side::Top)
        across(0, size);
    if (sides & Side::Right)
        upright(width, width - size);
    if (sides & Side::Bottom)
        across(height, height - size);
    return polygons;
}

QList<QPolygon> Wave(int width, int height, int size, int sides)
{
    QList<QPolygon> polygons;
    if (size <= 0)
        return polygons;
    const auto sine = [size](int i) {
        // At size 4 each point adds 25 degrees, so a full wave takes a little over 14 points,
        // about 29 pixels.
        const int degrees = (100 * i) / size;
        return std::sin(degrees * M_PI / 180.0);
    };
    // `depth(i)` is the wave's distance from the picture's edge at point i.
    const auto side = [&](int length, bool alongY, int edge, auto depth) {
        const int n = length / 2 + 2;
        QPolygon p(n);
        p[0] = alongY ? QPoint(edge, 0) : QPoint(0, edge);
        for (int i = 1; i <= n - 2; ++i)
            p[i] = alongY ? QPoint(depth(i), 2 * i) : QPoint(2 * i, depth(i));
        p[n - 1] = alongY ? QPoint(edge, length) : QPoint(length, edge);
        if (alongY) {
            p[1].setY(0);
            p[n - 2].setY(length);
        } else {
            p[1].setX(0);
            p[n - 2].setX(length);
        }
        polygons.append(p);
    };
    // The depth runs from 0 to twice the size: a size of 4 cuts up to 8 pixels deep.
    const auto fromStart = [&](int i) { return int(size + size * sine(i)); };
    if (sides & Side::Left)
        side(height, true, 0, fromStart);
    if (sides & Side::Top)
        side(width, false, 0, fromStart);
    // int() drops the fraction, so the far side can be a pixel deeper: at size 4 and width 100,
    // point 1 is 5 deep on the left and at 94 on the right.
    if (sides & Side::Right)
        side(height, true, width, [&](int i) { return int(width - size * sine(i) - size); });
    if (sides & Side::Bottom)
        side(width, false, height, [&](int i) { return int(height - size * sine(i) - size); });
    return polygons;
}

} // namespace EdgeShapes
