/*
 * Draws background pictures from the entries of a list file and saves them as PNG files. Make
 * reads the entries and draws each one twice, upright and sideways. Draw sets up a Canvas filled
 * with the base colour, lets the painter function named by the entry's kind fill it, then adds
 * scenery, grain and frame in that order. These steps share the canvas's painter and random
 * generator, so a kind has to leave the pen and transform as it found them, and an extra random
 * draw changes what follows it.
 */
#include "BackgroundMaker.h"

#include "PictureSupport.h"
#include "SourceFile.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>
#include <map>

namespace BackgroundMaker {

namespace {

// The size of the shipped pictures.
constexpr int kWidth = 600;
// Only the defaults in DrawInProportion and the landscape shape in Make use these two. Canvas
// spells out 600 and 800 again for its own defaults, so a new size has to be changed in both
// places.
constexpr int kHeight = 800;

// A small generator of our own, so that a seed gives the same pattern with
// every compiler and library.
class Random
{
public:
    // The added 1 keeps seed 0 from starting at state 0.
    explicit Random(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Steps the state by a fixed odd constant, then mixes a copy of it with shifts and
    // multiplications; unsigned overflow wraps and is intended. Real keeps the top 53 bits of the
    // result, as many as a double holds exactly, so the fraction stays below 1.
    quint64 Next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double Real(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) / double(1ull << 53); }

private:
    quint64 m_state;
};

// The drawing surface handed to the kinds, with short ways to read the entry's options. It holds a
// reference, so the entry must outlive it. The image is declared before the painter so that the
// painter is destroyed first.
struct Canvas
{
    const SourceEntry& entry;
    QImage image;
    QPainter painter;
    Random random;

    explicit Canvas(const SourceEntry& e)
        : entry(e), image(e.Int(QStringLiteral("w"), 600), e.Int(QStringLiteral("h"), 800),
                          QImage::Format_ARGB32_Premultiplied),
          random(quint64(e.Int(QStringLiteral("seed"), 1)))
    {
        image.fill(entry.Color(QStringLiteral("base"), Qt::white));
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shapes are filled without an outline by default. A kind that sets a pen puts this back,
        // or the ellipses in Ground would get an outline.
        painter.setPen(Qt::NoPen);
    }
    int W() const { return image.width(); }
    int H() const { return image.height(); }
    QColor Color(const char* key) const { return entry.RequiredColor(QString::fromLatin1(key)); }
    double Number(const char* key, double fallback) const
    {
        return entry.Number(QString::fromLatin1(key), fallback);
    }
    // Fails on an empty list, because callers take an index modulo the size or use the first and
    // last colour.
    QList<QColor> Colors(const char* key) const
    {
        const QList<QColor> colors = entry.Colors(QString::fromLatin1(key));
        if (colors.isEmpty())
            entry.Fail(QStringLiteral("needs %1=#colour,#colour...").arg(QString::fromLatin1(key)));
        return colors;
    }
};

// Starts at the bottom tip and draws two mirrored curves that meet at the notch. With size 26, s
// is 13: the tip lies 13 below the centre and the notch 5.85 above it.
QPainterPath HeartPath(QPointF centre, double size)
{
    QPainterPath path;
    const double s = size / 2;
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - 1.6 * s, centre.y() - 0.1 * s, centre.x() - 0.9 * s, centre.y() - 1.25 * s,
                 centre.x(), centre.y() - 0.45 * s);
    path.cubicTo(centre.x() + 0.9 * s, centre.y() - 1.25 * s, centre.x() + 1.6 * s, centre.y() - 0.1 * s,
                 centre.x(), centre.y() + s);
    return path;
}

// Ten corners 36 degrees apart alternate between the outer radius and 0.42 of it, giving five
// points. The first corner is at -90 degrees, which is straight up because y grows downwards; turn
// is in degrees.
QPainterPath StarPath(QPointF centre, double outer, double turn)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? outer * 0.42 : outer;
        const double a = qDegreesToRadians(-90.0 + 36.0 * i + turn);
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// Points of a staggered grid covering the canvas, one spacing beyond each edge.
template <class F> void ForGrid(const Canvas& c, double spacing, bool stagger, F&& f)
{
    // With stagger, rows lie half a spacing apart and odd rows shift sideways by half a spacing.
    // Spacing 56 gives rows at -56, -28, 0 and so on, with every second one moved 28 to the right.
    // Spacing must be above zero for the loops to advance.
    int row = 0;
    for (double y = -spacing; y < c.H() + spacing; y += spacing * (stagger ? 0.5 : 1.0), ++row) {
        const double shift = stagger && row % 2 ? spacing / 2 : 0;
        for (double x = -spacing + shift; x < c.W() + spacing; x += spacing)
            f(QPointF(x, y), row);
    }
}

void Gradient(Canvas& c)
{
    const QList<QColor> colors = c.Colors("colors");
    const double angle = qDegreesToRadians(c.Number("angle", 90));
    const QPointF centre(c.W() / 2.0, c.H() / 2.0);
    // Half the canvas's extent along the gradient's direction, so the end colours land on the
    // edges or corners at any angle. A 600 by 800 canvas gives 400 at 90 degrees, running from top
    // to bottom, and about 495 at 45 degrees.
    const double reach = (std::abs(std::cos(angle)) * c.W() + std::abs(std::sin(angle)) * c.H()) / 2;
    const QPointF d(std::cos(angle) * reach, std::sin(angle) * reach);
    QLinearGradient g(centre - d, centre + d);
    // Spreads the colours evenly: three colours sit at 0, 0.5 and 1. A single colour goes to 0,
    // which avoids dividing by zero.
    for (int i = 0; i < colors.size(); ++i)
        g.setColorAt(colors.size() == 1 ? 0 : double(i) / (colors.size() - 1), colors[i]);
    c.painter.fillRect(c.image.rect(), g);
}

void Radial(Canvas& c)
{
    const QList<QColor> colors = c.Colors("colors");
    const QPointF centre(c.Number("cx", 0.5) * c.W(), c.Number("cy", 0.45) * c.H());
    // The radius is a share of half the diagonal: on 600 by 800 that half is 500, so the default
    // 0.8 gives 400. Beyond the radius the last colour carries on.
    QRadialGradient g(centre, c.Number("r", 0.8) * std::hypot(c.W(), c.H()) / 2);
    for (int i = 0; i < colors.size(); ++i)
        g.setColorAt(colors.size() == 1 ? 0 : double(i) / (colors.size() - 1), colors[i]);
    c.painter.fillRect(c.image.rect(), g);
}

void Dots(Canvas& c)
{
    const double size = c.Number("size", 14), spacing = c.Number("spacing", 56);
    c.painter.setBrush(c.Color("color"));
    ForGrid(c, spacing, true, [&](QPointF p, int) { c.painter.drawEllipse(p, size / 2, size / 2); });
}

void Stripes(Canvas& c)
{
    const double width = c.Number("width", 20), spacing = c.Number("spacing", 48);
    // Stripes are laid out around the centre of the picture, and each reaches a full diagonal both
    // ways, so the canvas stays covered at any angle.
    c.painter.translate(c.W() / 2.0, c.H() / 2.0);
    c.painter.rotate(c.Number("angle", 0));
    const double reach = std::hypot(c.W(), c.H());
    const QList<QColor> colors = c.Colors("colors");
    int i = 0;
    for (double x = -reach; x < reach; x += spacing, ++i)
        c.painter.fillRect(QRectF(x, -reach, width, 2 * reach), colors[i % colors.size()]);
    // Ground and Frame draw in picture coordinates afterwards, so the shift and rotation must not
    // remain.
    c.painter.resetTransform();
}

void Gingham(Canvas& c)
{
    const double size = c.Number("size", 36);
    QColor band = c.Color("color");
    // The bands are translucent so that crossings come out darker or denser: one band covers 45
    // percent, two together about 70 percent (1 - 0.55 * 0.55).
    band.setAlphaF(0.45);
    for (double x = 0; x < c.W(); x += 2 * size)
        c.painter.fillRect(QRectF(x, 0, size, c.H()), band);
    for (double y = 0; y < c.H(); y += 2 * size)
        c.painter.fillRect(QRectF(0, y, c.W(), size), band);
}

void Confetti(Canvas& c)
{
    const QList<QColor> colors = c.Colors("colors");
    const int count = int(c.Number("count", 260));
    const double size = c.Number("size", 12);
    // Each piece takes its place, colour, opacity, angle, size and shape from the one generator,
    // so adding or dropping a draw changes all later pieces for the same seed.
    for (int i = 0; i < count; ++i) {
        const QPointF p(c.random.Real(0, c.W()), c.random.Real(0, c.H()));
        QColor color = colors[int(c.random.Next() % quint64(colors.size()))];
        color.setAlphaF(c.random.Real(0.55, 0.95));
        c.painter.setBrush(color);
        c.painter.save();
        c.painter.translate(p);
        c.painter.rotate(c.random.Real(0, 180));
        const double s = size * c.random.Real(0.6, 1.3);
        // About one piece in three is a round dot; the others are strips, 12 by 4.8 pixels when s
        // is 12, centred on the point.
        if (c.random.Next() % 3 == 0)
            c.painter.drawEllipse(QPointF(), s / 2.4, s / 2.4);
        else
            c.painter.drawRoundedRect(QRectF(-s / 2, -s / 5, s, s / 2.5), 1.5, 1.5);
        c.painter.restore();
    }
}

void Hearts(Canvas& c)
{
    const double size = c.Number("size", 26), spacing = c.Number("spacing", 80);
    c.painter.setBrush(c.Color("color"));
    ForGrid(c, spacing, true, [&](QPointF p, int row) {
        c.painter.save();
        c.painter.translate(p);
        // Neighbouring rows lean opposite ways.
        c.painter.rotate(row % 2 ? 12 : -12);
        c.painter.drawPath(HeartPath(QPointF(), size));
        c.painter.restore();
    });
}

void Stars(Canvas& c)
{
    // The constructor has already filled the canvas with base, or with white if there is none.
    // With base2 a vertical gradient covers that fill, and base becomes required.
    if (c.entry.Has(QStringLiteral("base2"))) {
        QLinearGradient g(0, 0, 0, c.H());
        g.setColorAt(0, c.entry.RequiredColor(QStringLiteral("base")));
        g.setColorAt(1, c.Color("base2"));
        c.painter.fillRect(c.image.rect(), g);
    }
    const QColor color = c.Color("color");
    const int count = int(c.Number("count", 140));
    const double size = c.Number("size", 10);
    for (int i = 0; i < count; ++i) {
        QColor star = color;
        star.setAlphaF(c.random.Real(0.35, 1.0));
        c.painter.setBrush(star);
        const QPointF p(c.random.Real(0, c.W()), c.random.Real(0, c.H()));
        // Every seventh star, starting with the first, has five points: 20 of the default 140. The
        // others are specks whose radii ignore size. A turn below 72 degrees is enough because the
        // star repeats after that.
        if (i % 7 == 0)
            c.painter.drawPath(StarPath(p, size * c.random.Real(0.7, 1.4), c.random.Real(0, 72)));
        else
            c.painter.drawEllipse(p, c.random.Real(0.6, 1.8), c.random.Real(0.6, 1.8));
    }
}

void Snow(Canvas& c)
{
    if (c.entry.Has(QStringLiteral("base2"))) {
        QLinearGradient g(0, 0, 0, c.H());
        g.setColorAt(0, c.entry.RequiredColor(QStringLiteral("base")));
        g.setColorAt(1, c.Color("base2"));
        c.painter.fillRect(c.image.rect(), g);
    }
    const QColor color = c.Color("color");
    const int count = int(c.Number("count", 70));
    const double size = c.Number("size", 18);
    for (int i = 0; i < count; ++i) {
        const QPointF p(c.random.Real(0, c.W()), c.random.Real(0, c.H()));
        const double s = size * c.random.Real(0.45, 1.2);
        QColor flake = color;
        flake.setAlphaF(c.random.Real(0.45, 0.95));
        // The lower limit keeps small flakes visible: with size 18, s runs from about 8 to 21.6,
        // and a tenth of the smallest would be only 0.8 pixels.
        QPen pen(flake, std::max(1.2, s / 10), Qt::SolidLine, Qt::RoundCap);
        c.painter.setPen(pen);
        c.painter.save();
        c.painter.translate(p);
        c.painter.rotate(c.random.Real(0, 60));
        // Draws one arm pointing up with two side twigs, then turns the painter 60 degrees for the
        // next. The turns add up, and the restore below drops them together with the flake's own
        // position and angle.
        for (int arm = 0; arm < 6; ++arm) {
            c.painter.drawLine(QPointF(0, 0), QPointF(0, -s));
            c.painter.drawLine(QPointF(0, -s * 0.55), QPointF(-s * 0.22, -s * 0.75));
            c.painter.drawLine(QPointF(0, -s * 0.55), QPointF(s * 0.22, -s * 0.75));
            c.painter.rotate(60);
        }
        c.painter.restore();
    }
    c.painter.setPen(Qt::NoPen);
}

void Chevron(Canvas& c)
{
    const double size = c.Number("size", 40), width = c.Number("width", 12);
    QPen pen(c.Color("color"), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    c.painter.setPen(pen);
    // Each zigzag starts left of the canvas and its corners run past the right edge, so no line
    // end shows. No brush has been set, so the path is stroked but not filled.
    for (double y = -size; y < c.H() + size; y += 2 * size) {
        QPainterPath zig;
        zig.moveTo(-size, y + size / 2);
        // The rounded step number decides between low and high corners. With size 40 and y at 0,
        // the path starts at (-40, 20) and goes to (-20, -20), (20, 20) and (60, -20). Rounding
        // absorbs small errors from adding up x.
        for (double x = -size; x < c.W() + size; x += size)
            zig.lineTo(x + size / 2, y + (int(std::round((x + size) / size)) % 2 ? size / 2 : -size / 2));
        c.painter.drawPath(zig);
    }
    c.painter.setPen(Qt::NoPen);
}

// Soft round shapes blurred together: a watercolour wash or out-of-focus lights.
void Blobs(Canvas& c, double blurShare, double minR, double maxR, double alphaLo, double alphaHi)
{
    const QList<QColor> colors = c.Colors("colors");
    const int count = int(c.Number("count", 14));
    // The shapes go on a transparent layer of their own, so the blur leaves the background already
    // on the canvas untouched.
    QImage layer(c.image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QColor color = colors[i % colors.size()];
        color.setAlphaF(c.random.Real(alphaLo, alphaHi));
        p.setBrush(color);
        // Radii are shares of the shorter side, so the shapes keep their proportion to the picture
        // at other sizes.
        const double r = c.random.Real(minR, maxR) * std::min(c.W(), c.H());
        p.drawEllipse(QPointF(c.random.Real(0, c.W()), c.random.Real(0, c.H())), r,
                      r * c.random.Real(0.7, 1.2));
    }
    p.end();
    // The blur spreads colour as well as alpha: blur the whole layer by
    // scaling it down and back up, which is quick and smooth.
    const int radius = std::max(1, int(blurShare * std::min(c.W(), c.H())));
    // A larger radius means a smaller intermediate picture and a softer result. For Wash on 600 by
    // 800 the radius is 36 and the layer shrinks to 17 by 22. At least 4 by 4 pixels remain, and
    // the radius is at least 1 so the division holds.
    const QSize small = (c.image.size() / radius).expandedTo(QSize(4, 4));
    const QImage soft = layer.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .scaled(c.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    c.painter.drawImage(0, 0, soft);
}

void Wash(Canvas& c)
{
    // Large shapes with a strong blur: radii from 108 to 252 pixels when the shorter side is 600.
    Blobs(c, 0.06, 0.18, 0.42, 0.25, 0.55);
}

void Bokeh(Canvas& c)
{
    if (c.entry.Has(QStringLiteral("base2"))) {
        QLinearGradient g(0, 0, 0, c.H());
        g.setColorAt(0, c.entry.RequiredColor(QStringLiteral("base")));
        g.setColorAt(1, c.Color("base2"));
        c.painter.fillRect(c.image.rect(), g);
    }
    // Small circles with a light blur, so they stay recognisable: radii from 18 to 54 pixels when
    // the shorter side is 600.
    Blobs(c, 0.012, 0.03, 0.09, 0.25, 0.6);
}

void Paper(Canvas&)
{
    // The base colour alone; grain= gives the texture.
}

void Linen(Canvas& c)
{
    QColor thread = c.Color("color");
    // Every third row, and below every third column, gets a one-pixel thread with its own faint
    // opacity; the unevenness makes the weave.
    for (int y = 0; y < c.H(); y += 3) {
        thread.setAlphaF(c.random.Real(0.05, 0.22));
        c.painter.fillRect(QRectF(0, y, c.W(), 1), thread);
    }
    for (int x = 0; x < c.W(); x += 3) {
        thread.setAlphaF(c.random.Real(0.05, 0.22));
        c.painter.fillRect(QRectF(x, 0, 1, c.H()), thread);
    }
}

// Fine noise over the whole picture, the same for a given seed.
void Grain(Canvas& c, double amount)
{
    if (amount <= 0)
        return;
    // The pixels are changed directly in the image's memory, so the painter has to let go of it
    // first.
    c.painter.end();
    // A separate generator makes the noise independent of how many numbers the kind has drawn.
    Random noise(quint64(c.entry.Int(QStringLiteral("seed"), 1)) + 7);
    for (int y = 0; y < c.H(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(c.image.scanLine(y));
        for (int x = 0; x < c.W(); ++x) {
            // Averaging two uniform values favours small changes. An amount of 0.1 keeps d within
            // 6 either way. The same d goes to red, green and blue, so the grain changes
            // brightness rather than hue, and clamping stops a channel from wrapping round.
            const int d = int((noise.Real(-1, 1) + noise.Real(-1, 1)) * 0.5 * amount * 60);
            const QRgb p = line[x];
            line[x] = qRgba(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                            std::clamp(qBlue(p) + d, 0, 255), qAlpha(p));
        }
    }
    // Painting starts again with the painter's default state, so whatever draws after this has to
    // set its own pen and brush.
    c.painter.begin(&c.image);
}

// Scenery along the bottom, over any kind: a sea band (sea=#top,#bottom
// from seatop=, a share of the height), a beach and a snowy hill (sand= and
// hill= with sandtop= and hilltop=), each a broad curve across the picture.
void Ground(Canvas& c)
{
    if (c.entry.Has(QStringLiteral("sea"))) {
        const QList<QColor> sea = c.Colors("sea");
        const double top = c.Number("seatop", 0.62) * c.H();
        QLinearGradient g(0, top, 0, c.H());
        // Only the first and last colours count, so a single colour gives a flat band.
        g.setColorAt(0, sea.front());
        g.setColorAt(1, sea.back());
        c.painter.fillRect(QRectF(0, top, c.W(), c.H() - top), g);
    }
    // Sand comes first, so a hill that overlaps the beach covers it.
    for (const char* key : {"sand", "hill"}) {
        const QString name = QString::fromLatin1(key);
        if (!c.entry.Has(name))
            continue;
        const double top = c.Number(name == u"sand" ? "sandtop" : "hilltop", 0.8) * c.H();
        c.painter.setBrush(c.Color(key));
        // Only the top of a wide ellipse shows. On 600 by 800 with top at 640 it spans x from -150
        // to 750 and is 560 high, so the edge falls from 640 in the middle to about 711 at the
        // sides.
        c.painter.drawEllipse(QRectF(-0.25 * c.W(), top, 1.5 * c.W(), 2 * (c.H() - top) + 0.3 * c.H()));
    }
}

// An inset line frame (frame=#colour, inset= and framewidth= in pixels).
void Frame(Canvas& c)
{
    if (!c.entry.Has(QStringLiteral("frame")))
        return;
    const double inset = c.Number("inset", 24), width = c.Number("framewidth", 3);
    c.painter.setPen(QPen(c.Color("frame"), width));
    // Without this the rectangle would be filled with the brush left by an earlier step, hiding
    // the picture.
    c.painter.setBrush(Qt::NoBrush);
    c.painter.drawRect(QRectF(inset, inset, c.W() - 2 * inset, c.H() - 2 * inset));
    if (c.entry.Has(QStringLiteral("frame2"))) {
        // With the defaults the second line runs at 24 + 3 + 6 = 33 pixels from the edge, a third
        // as wide as the first but at least 1 pixel.
        const double inner = inset + width + c.Number("gap", 6);
        c.painter.setPen(QPen(c.Color("frame2"), std::max(1.0, width / 3)));
        c.painter.drawRect(QRectF(inner, inner, c.W() - 2 * inner, c.H() - 2 * inner));
    }
    c.painter.setPen(Qt::NoPen);
}

const std::map<QString, std::function<void(Canvas&)>>& Kinds()
{
    // Built on first use and only read afterwards. The language initialises a static local once
    // even if several threads arrive together, which matters because Make calls Draw from
    // ParallelFor.
    static const std::map<QString, std::function<void(Canvas&)>> kinds{
        {QStringLiteral("gradient"), Gradient}, {QStringLiteral("radial"), Radial},
        {QStringLiteral("dots"), Dots},         {QStringLiteral("stripes"), Stripes},
        {QStringLiteral("gingham"), Gingham},   {QStringLiteral("confetti"), Confetti},
        {QStringLiteral("hearts"), Hearts},     {QStringLiteral("stars"), Stars},
        {QStringLiteral("snow"), Snow},         {QStringLiteral("chevron"), Chevron},
        {QStringLiteral("wash"), Wash},         {QStringLiteral("bokeh"), Bokeh},
        {QStringLiteral("paper"), Paper},       {QStringLiteral("linen"), Linen},
    };
    return kinds;
}

} // namespace

// The entry's first word is its name and the second its kind. Fail must not return for an unknown
// kind, since the iterator is used right after it.
QImage Draw(const SourceEntry& entry)
{
    const QString kind = entry.Word(1);
    const auto it = Kinds().find(kind);
    if (it == Kinds().end())
        entry.Fail(QStringLiteral("unknown background kind '%1'").arg(kind));
    Canvas canvas(entry);
    it->second(canvas);
    Ground(canvas);
    // Grain comes after the scenery so that it covers both, and before the frame so that the lines
    // stay even.
    Grain(canvas, canvas.Number("grain", 0));
    Frame(canvas);
    canvas.painter.end();
    return canvas.image.convertToFormat(QImage::Format_ARGB32);
}

namespace {

QList<SourceEntry> ReadEntries(const QString& listFile)
{
    QList<SourceEntry> entries;
    for (const SourceEntry& entry : SourceFile::Read(listFile)) {
        if (entry.keyword != u"background")
            entry.Fail(QStringLiteral("unknown keyword '%1'").arg(entry.keyword));
        entries.append(entry);
    }
    return entries;
}

} // namespace

// If a name occurs twice, the later entry replaces the earlier one.
QHash<QString, SourceEntry> ReadList(const QString& listFile)
{
    QHash<QString, SourceEntry> byName;
    for (const SourceEntry& entry : ReadEntries(listFile))
        byName.insert(entry.Word(0), entry);
    return byName;
}

QImage DrawInProportion(const SourceEntry& entry, QSize section)
{
    const int shortSide =
        std::min(entry.Int(QStringLiteral("w"), kWidth), entry.Int(QStringLiteral("h"), kHeight));
    // Scales the section so that its shorter side matches the entry's shorter side. An entry of
    // 1200 by 1600 and a section of 800 by 600 give a scale of 2 and a picture of 1600 by 1200.
    // Both sides of the section must be above zero.
    const double scale = double(shortSide) / std::min(section.width(), section.height());
    // Works on a copy, so the caller's entry keeps its size. The pattern is drawn anew for the new
    // shape, not stretched.
    SourceEntry sized = entry;
    sized.options.insert(QStringLiteral("w"), QString::number(std::lround(section.width() * scale)));
    sized.options.insert(QStringLiteral("h"), QString::number(std::lround(section.height() * scale)));
    return Draw(sized);
}

int Make(const QString& listFile, const QString& outputFolder)
{
    const QList<SourceEntry> entries = ReadEntries(listFile);
    QDir folder(QDir(outputFolder).filePath(QStringLiteral("Backgrounds")));
    // Clears the whole folder so that pictures no longer in the list disappear. It has to happen
    // before the drawing starts, and anything else kept there is lost.
    folder.removeRecursively();
    // The background command stretches a picture over the section, so the
    // sideways cards get pictures of their own, where dots stay round.
    PictureSupport::ParallelFor(int(entries.size()), [&](int i) {
        const QString file = entries[i].Word(0) + QStringLiteral(".png");
        PictureSupport::SavePng(Draw(entries[i]), folder.filePath(file));
        PictureSupport::SavePng(DrawInProportion(entries[i], QSize(kHeight, kWidth)),
                                folder.filePath(QStringLiteral("Landscape/") + file));
    });
    // Counts entries, not files: each entry gives two pictures.
    return int(entries.size());
}

} // namespace BackgroundMaker
