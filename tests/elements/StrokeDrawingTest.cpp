// Kept stroke outlines give the painter's own pixels, and a changed path or
// pen never shows the outline of the one before.
#include "elements/StrokeDrawing.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The pens elements draw with: flat ends, mitred joins, their dash patterns.
QPen elementPen(qreal width, int dashStyle, QRgb color = 0xFF000000)
{
    QPen pen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(10);
    const QList<QList<qreal>> patterns = {{}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
    if (dashStyle > 0)
        pen.setDashPattern(patterns[dashStyle]);
    return pen;
}

QPainterPath ellipse()
{
    QPainterPath p;
    p.addEllipse(QRectF(40, 30, 120, 80));
    return p;
}

QPainterPath starOutline()
{
    QPainterPath p;
    for (int k = 0; k < 10; ++k) {
        const qreal a = qDegreesToRadians(72.0 + 36 * k), r = k % 2 ? 25.0 : 60.0;
        const QPointF pt(100 + r * std::cos(a), 80 + r * std::sin(a));
        k ? p.lineTo(pt) : p.moveTo(pt);
    }
    p.closeSubpath();
    return p;
}

QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(100, 60);
    p.cubicTo(100, 20, 40, 20, 40, 60);
    p.cubicTo(40, 100, 100, 120, 100, 150);
    p.cubicTo(100, 120, 160, 100, 160, 60);
    p.cubicTo(160, 20, 100, 20, 100, 60);
    p.closeSubpath();
    return p;
}

// Separate straight segments, as the sun's rays are.
QPainterPath rays()
{
    QPainterPath p;
    for (int k = 0; k < 8; ++k) {
        const qreal a = qDegreesToRadians(45.0 * k);
        p.moveTo(100 + 40 * std::cos(a), 80 + 40 * std::sin(a));
        p.lineTo(100 + 70 * std::cos(a), 80 + 70 * std::sin(a));
    }
    return p;
}

QPolygonF wave(qreal shift = 0)
{
    QPolygonF points;
    for (int k = 0; k < 50; ++k)
        points.append(QPointF(20 + 3.5 * k, 80 + shift + 30 * std::sin(k * 0.25)));
    return points;
}

struct Device
{
    const char* name;
    QTransform transform;
    bool smooth;
};

// Screen mappings of a letter page (425 x 550 over 525 x 650 units) at
// several zoom levels, turned like a rotated element; uniform scales as
// exports use them; and unsmoothed drawing.
std::vector<Device> devices()
{
    auto view = [](qreal zoom) { return QTransform::fromScale(425 * zoom / 525, 550 * zoom / 650); };
    auto turned = [](const QTransform& t, qreal degrees) {
        return QTransform().translate(100, 80).rotate(-degrees).translate(-100, -80) * t;
    };
    return {{"view 25%", view(0.25), true},
            {"view 100%", view(1), true},
            {"view 100% turned", turned(view(1), 30), true},
            {"view 300% turned", turned(view(3), 75), true},
            {"card units", QTransform(), true},
            {"150 dpi", QTransform::fromScale(1.5, 1.5), true},
            {"300 dpi turned", turned(QTransform::fromScale(3, 3), 12), true},
            {"view 150% unsmoothed", view(1.5), false}};
}

QImage drawnStroke(const Device& device, const std::function<void(QPainter&)>& draw)
{
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, device.smooth);
    painter.setTransform(device.transform);
    draw(painter);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a == b)
        return 0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace

TEST(StrokeDrawing, OutlinesComeOutAsThePainterStrokesThem)
{
    const struct
    {
        const char* name;
        QPainterPath path;
    } paths[] = {{"ellipse", ellipse()}, {"star", starOutline()}, {"heart", heart()}, {"rays", rays()}};
    for (const Device& device : devices()) {
        for (const auto& shape : paths) {
            for (qreal width : {0.0, 1.0, 2.0, 5.0}) {
                for (int dashes = 0; dashes <= 4; ++dashes) {
                    SCOPED_TRACE(testing::Message() << device.name << ", " << shape.name << ", width "
                                                    << width << ", dash style " << dashes);
                    // every other pen see-through, where an outline crossing itself shows
                    const QPen pen = elementPen(width, dashes, dashes % 2 ? 0x80FF0000 : 0xFF000000);
                    const QImage expected =
                        drawnStroke(device, [&](QPainter& p) { p.strokePath(shape.path, pen); });
                    // twice: made, then kept
                    for (int pass = 0; pass < 2; ++pass) {
                        const QImage got = drawnStroke(
                            device, [&](QPainter& p) { StrokeDrawing::StrokePath(p, shape.path, pen); });
                        ASSERT_EQ(differingPixels(got, expected), 0) << "pass " << pass;
                    }
                }
            }
        }
    }
}

TEST(StrokeDrawing, PolylinesComeOutAsThePainterDrawsThem)
{
    QPolygonF closedUp = wave();
    closedUp.append(closedUp.first()); // back at its start: stays open
    const QPolygonF lines[] = {wave(), closedUp, QPolygonF({QPointF(30, 30), QPointF(150, 120)})};
    for (const Device& device : devices()) {
        for (const QPolygonF& line : lines) {
            for (qreal width : {0.0, 1.0, 3.0}) {
                for (int dashes : {0, 1, 4}) {
                    SCOPED_TRACE(testing::Message() << device.name << ", " << line.size() << " points, width "
                                                    << width << ", dash style " << dashes);
                    // every other pen see-through, where an outline crossing itself shows
                    const QPen pen = elementPen(width, dashes, dashes % 2 ? 0x80FF0000 : 0xFF000000);
                    const QImage expected = drawnStroke(device, [&](QPainter& p) {
                        p.setPen(pen);
                        p.drawPolyline(line);
                    });
                    for (int pass = 0; pass < 2; ++pass) {
                        const QImage got = drawnStroke(
                            device, [&](QPainter& p) { StrokeDrawing::StrokePolyline(p, line, pen); });
                        ASSERT_EQ(differingPixels(got, expected), 0) << "pass " << pass;
                    }
                }
            }
        }
    }
}

// One thread draws a run of changed paths and pens; each drawing must show
// its own path and pen, never one kept from before.
TEST(StrokeDrawing, AChangedPathOrPenIsStrokedAfresh)
{
    const Device device = devices()[2]; // the turned screen mapping
    QPainterPath moved = starOutline();
    moved.setElementPositionAt(3, moved.elementAt(3).x + 9, moved.elementAt(3).y);
    const struct
    {
        QPainterPath path;
        QPen pen;
    } runs[] = {
        {starOutline(), elementPen(2, 0)},
        {moved, elementPen(2, 0)},                           // one point moved
        {starOutline(), elementPen(3, 0)},                   // wider
        {starOutline(), elementPen(3, 1)},                   // dashed
        {starOutline(), elementPen(3, 2)},                   // dotted
        {starOutline(), elementPen(3, 2, 0xFF0000FF)},       // another colour
        {starOutline().translated(40, 0), elementPen(3, 2)}, // moved whole
        {starOutline(), elementPen(2, 0)},                   // the first again
    };
    QImage previous;
    for (size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(i);
        const QImage expected =
            drawnStroke(device, [&](QPainter& p) { p.strokePath(runs[i].path, runs[i].pen); });
        const QImage got = drawnStroke(
            device, [&](QPainter& p) { StrokeDrawing::StrokePath(p, runs[i].path, runs[i].pen); });
        EXPECT_EQ(differingPixels(got, expected), 0);
        EXPECT_NE(got, previous);
        previous = got;
    }
}

// A pen wider than the shape covers all of its inside and as far round it as
// half the pen: the stroker's inner loop, turned inside out, used to cut a
// hole the size of the circle (at 1000 units) or blank it all (at 2500).
TEST(StrokeDrawing, APenWiderThanTheShapeCoversItsInside)
{
    struct Case
    {
        qreal width;
        QPoint inked[3];
        QPoint clear;
    };
    // A circle of radius 200 about (300, 300).
    const Case cases[] = {
        {1000, {{300, 300}, {300, 950}, {150, 150}}, {840, 1090}}, // ink reaches 700 from the centre
        {2500, {{300, 300}, {840, 1090}, {5, 5}}, {-1, -1}},       // ink covers the whole picture
        {100, {{300, 120}, {300, 470}, {300, 60}}, {300, 300}},    // narrower: a ring from 150 to 250
    };
    for (const Case& c : cases) {
        QImage picture(850, 1100, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(100, 100, 400, 400));
        QPen pen(Qt::black, c.width);
        StrokeDrawing::StrokePath(painter, circle, pen);
        painter.end();
        for (const QPoint p : c.inked)
            EXPECT_EQ(picture.pixel(p), 0xFF000000u) << c.width << " at " << p.x() << "," << p.y();
        if (c.clear.x() >= 0) {
            EXPECT_EQ(picture.pixel(c.clear), 0xFFFFFFFFu) << c.width;
        }
    }
}
