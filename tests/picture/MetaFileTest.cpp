#include "../common/TestSupport.h"
#include "MetaFileWriter.h"

#include "picture/CMetaFile.h"
#include "picture/MetaFilePaintBudget.h"
#include "picture/MetaFilePlayer.h"
#include "platform/CancelFlag.h"
#include "platform/PictureFile.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using W = MetaFileWriter;
constexpr QRgb kKey = 0xFFFDFEFF;

QByteArray redSquare(QRect frame = QRect(0, 0, 100, 100), int inch = 96)
{
    W w;
    w.Window(frame.x(), frame.y(), frame.width(), frame.height());
    w.Pen(5, 0, 0).Brush(0, 0x0000FF).Select(0).Select(1).Box(W::Rectangle, QRect(25, 25, 50, 50));
    return w.Bytes(frame, inch);
}

} // namespace

TEST(MetaFile, ReadsThePlaceableHeaderAndPlays)
{
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(redSquare(QRect(0, 0, 1200, 900), 1440)));
    EXPECT_TRUE(m.HasPlaceableHeader());
    EXPECT_EQ(m.BoundingBox(), QRect(0, 0, 1200, 900));
    EXPECT_EQ(m.UnitsPerInch(), 1440);
    EXPECT_EQ(m.PixelSize(), QSize(83, 63)); // 0.83 x 0.63 inches

    ASSERT_TRUE(m.LoadBytes(redSquare()));
    const QImage picture = m.Render(QSize(200, 200), kKey);
    ASSERT_EQ(picture.size(), QSize(200, 200));
    EXPECT_EQ(picture.pixel(100, 100), 0xFFFF0000u);
    // What the records leave alone keeps the background it was drawn on.
    EXPECT_EQ(picture.pixel(10, 10), kKey);
    EXPECT_EQ(picture.pixel(190, 190), kKey);
}

// Without a placeable header the picture is the first window the records
// set, or else what they draw.
TEST(MetaFile, FrameWithoutAPlaceableHeader)
{
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(redSquare(QRect(-50, 10, 300, 200), 0)));
    EXPECT_FALSE(m.HasPlaceableHeader());
    EXPECT_EQ(m.Frame(), QRect(-50, 10, 300, 200));

    W w;
    w.Pen(5, 0, 0).Brush(0, 0xFF).Select(0).Select(1).Box(W::Rectangle, QRect(40, 30, 60, 20));
    ASSERT_TRUE(m.LoadBytes(w.Bytes()));
    EXPECT_EQ(m.Frame(), QRect(40, 30, 60, 20));
    const QImage picture = m.Render(QSize(60, 20), kKey);
    EXPECT_EQ(picture.pixel(30, 10), 0xFFFF0000u);
}

// A metafile is as large as it prints: its frame in the units per inch of
// its placeable header, or of the mapping mode the records set, at one pixel
// a card unit.
TEST(MetaFile, SizeIsThePrintSize)
{
    struct Case
    {
        const char* name;
        QRect frame;
        int inch;        // the placeable header's; 0 for a header that gives none, -1 for no header
        int mappingMode; // set by the records; 0 for none
        QSize pixels;
    };
    const Case cases[] = {
        {"4.2 x 3.1 inches at 1200 an inch", QRect(0, 0, 4999, 3749), 1200, 0, QSize(417, 312)},
        {"12.5 x 9.4 inches at 1200 an inch", QRect(0, 0, 15000, 11280), 1200, 0, QSize(1250, 940)},
        {"twips", QRect(0, 0, 1440, 720), 1440, 0, QSize(100, 50)},
        {"576 an inch", QRect(-288, 0, 576, 288), 576, 0, QSize(100, 50)},
        {"a placeable header without units: twips", QRect(0, 0, 2880, 1440), 0, 0, QSize(200, 100)},
        {"smaller than a pixel", QRect(0, 0, 3, 3), 1440, 0, QSize(1, 1)},
        {"standard header: a screen's pixels", QRect(0, 0, 960, 480), -1, 0, QSize(1000, 500)},
        {"standard header, scaled freely", QRect(0, 0, 960, 480), -1, 8, QSize(1000, 500)},
        {"standard header in twips", QRect(0, 0, 1440, 720), -1, 6, QSize(100, 50)},
        {"standard header in hundredths of a millimetre", QRect(0, 0, 2540, 5080), -1, 3, QSize(100, 200)},
        {"standard header in hundredths of an inch", QRect(0, 0, 250, 100), -1, 4, QSize(250, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W w;
        if (c.mappingMode)
            w.Words(W::SetMapMode, {c.mappingMode});
        w.Window(c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height());
        w.Brush(0, 0xFF).Select(0).Box(W::Rectangle, c.frame);
        // The writer leaves the placeable header out for 0; a header that
        // gives no units is written with one and then cleared.
        QByteArray bytes = w.Bytes(c.frame, c.inch < 0 ? 0 : std::max(c.inch, 1));
        if (c.inch == 0)
            qToLittleEndian<quint16>(0, bytes.data() + 14);
        CMetaFile m;
        ASSERT_TRUE(m.LoadBytes(bytes));
        EXPECT_EQ(m.HasPlaceableHeader(), c.inch >= 0);
        EXPECT_EQ(m.PixelSize(), c.pixels);
    }
}

// Inkscape's metafiles give the whole file's size, the placeable header
// included, in their standard header: taken, as their records end inside
// the file.
TEST(MetaFile, OtherWritersMetafilesAreRead)
{
    const QByteArray inkscape =
        TestSupport::ReadFile(TestSupport::Fixture(QStringLiteral("metafiles/inkscape-drawing.wmf")));
    ASSERT_EQ(inkscape.size(), 740);
    ASSERT_EQ(qFromLittleEndian<quint32>(inkscape.constData() + 22 + 6) * 2, 740u);
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(inkscape));
    EXPECT_EQ(m.BoundingBox(), QRect(0, 0, 4999, 3749));
    EXPECT_EQ(m.UnitsPerInch(), 1200);
    EXPECT_EQ(m.PixelSize(), QSize(417, 312));
    const QImage p = m.Render(m.PixelSize(), kKey);
    EXPECT_EQ(p.pixel(104, 83), 0xFFFF0000u);  // the rectangle
    EXPECT_EQ(p.pixel(302, 219), 0xFF0000FFu); // the ellipse
    EXPECT_EQ(p.pixel(125, 243), 0xFF00FF00u); // the triangle
    EXPECT_EQ(p.pixel(229, 63), 0xFFFFFFFFu);  // the page

    // A size beyond the bytes there are is taken only where the records end
    // inside them.
    W w;
    w.Window(0, 0, 100, 100).Brush(0, 0xFF).Select(0).Box(W::Rectangle, QRect(0, 0, 100, 100));
    const QByteArray good = w.Bytes(QRect(0, 0, 100, 100), 96);
    const auto withSize = [](QByteArray bytes, quint32 words) {
        qToLittleEndian<quint32>(words, bytes.data() + 22 + 6);
        return bytes;
    };
    const quint32 words = quint32((good.size() - 22) / 2);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool taken;
    };
    const Case cases[] = {
        {"the size of the metafile", good, true},
        {"the size of the whole file", withSize(good, words + 11), true},
        {"far more than the file", withSize(good, 0x7FFFFFFF), true},
        {"bytes after the metafile", good + QByteArray(64, '\x7f'), true},
        {"cut short before the end record", withSize(good.left(good.size() - 6), words), false},
        {"cut short, whole file's size", withSize(good.left(good.size() - 6), words + 11), false},
        {"cut short inside a record", withSize(good.left(good.size() - 10), words + 11), false},
        {"Inkscape's, cut short", inkscape.left(700), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.LoadBytes(c.bytes), c.taken);
        if (c.taken) {
            EXPECT_EQ(m.Render(QSize(10, 10), kKey).pixel(5, 5), 0xFFFF0000u);
        }
    }
}

TEST(MetaFile, DamagedFilesAreRefused)
{
    const QByteArray good = redSquare();
    QByteArray wrongType = good;
    wrongType[22] = 3; // the standard header's type
    QByteArray oversizedRecord = good;
    // The first record claims more words than the file holds.
    oversizedRecord[22 + 18] = char(0xFF);
    oversizedRecord[22 + 19] = char(0xFF);
    QByteArray tinyRecord = good;
    tinyRecord[22 + 18] = 2; // fewer words than a record's own header
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"placeable key only", good.left(4)},
        {"placeable header only", good.left(22)},
        {"standard header cut short", good.left(30)},
        {"wrong type", wrongType},
        {"record longer than the file", oversizedRecord},
        {"record shorter than its header", tinyRecord},
        {"no records", W().Bytes(QRect(0, 0, 10, 10), 96)},
        {"empty bounding box", redSquare(QRect(0, 0, 0, 50), 96)},
        {"text", QByteArray(200, 'x')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CMetaFile m;
        EXPECT_FALSE(m.LoadBytes(k.bytes));
        EXPECT_FALSE(m.IsLoaded());
        EXPECT_TRUE(m.Render(QSize(10, 10), kKey).isNull());
    }
    CMetaFile m;
    EXPECT_FALSE(
        m.Load(TestSupport::FreshFolder(QStringLiteral("metafile-missing")) + QStringLiteral("/x.wmf")));
}

// Counts inside records that run past the record, unknown records and
// nonsense object numbers are passed over; what follows still draws.
TEST(MetaFile, BadRecordsAreSkipped)
{
    W w;
    w.Window(0, 0, 100, 100);
    w.Raw(0x0626, QByteArray(10, '\x55'));                 // an escape: not played
    w.Raw(0x7777, QByteArray(4, '\x01'));                  // not a record we know
    w.Raw(W::Polygon, W::le16(30000) + W::le16(1));        // 30000 points announced, none there
    w.Raw(W::PolyPolygon, W::le16(2) + W::le16(40000));    // counts past the record
    w.Raw(W::TextOut, W::le16(500) + QByteArray("ab", 2)); // text past the record
    w.Raw(W::StretchDib, QByteArray(30, '\xff'));          // a bitmap header that does not fit
    w.Select(999).Delete(-1).Words(0x0127, {-40});         // no such object; nothing saved
    w.Pen(5, 0, 0).Brush(0, 0xFF00).Select(0).Select(1).Box(W::Rectangle, QRect(0, 0, 100, 100));
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(w.Bytes(QRect(0, 0, 100, 100), 96)));
    const QImage picture = m.Render(QSize(50, 50), kKey);
    EXPECT_EQ(picture.pixel(25, 25), 0xFF00FF00u);
}

TEST(MetaFile, LimitsHold)
{
    // More records than the player takes.
    W many;
    many.Raw(W::SetWindowExt, W::le16(10) + W::le16(10));
    for (int i = 0; i < CMetaFile::kMaxRecords; ++i)
        many.Words(W::SaveDC, {});
    CMetaFile m;
    EXPECT_FALSE(m.LoadBytes(many.Bytes()));

    // Objects past the table's limit are not made; the table keeps working.
    W objects;
    objects.Window(0, 0, 10, 10);
    for (int i = 0; i < CMetaFile::kMaxObjects + 50; ++i)
        objects.Brush(0, 0x0000FF);
    objects.Pen(5, 0, 0).Select(CMetaFile::kMaxObjects - 1).Select(CMetaFile::kMaxObjects + 10);
    objects.Box(W::Rectangle, QRect(0, 0, 10, 10));
    ASSERT_TRUE(m.LoadBytes(objects.Bytes(QRect(0, 0, 10, 10), 96)));
    EXPECT_EQ(m.Render(QSize(10, 10), kKey).pixel(5, 5), 0xFFFF0000u);

    // A picture outside the decoding budget is not made at all.
    ASSERT_TRUE(m.LoadBytes(redSquare()));
    EXPECT_TRUE(m.Render(QSize(PictureFile::kLongestSide + 1, 1), kKey).isNull());
    EXPECT_TRUE(m.Render(QSize(20000, 20000), kKey).isNull());
    EXPECT_FALSE(m.Render(QSize(1, 1), kKey).isNull());
}

// Arcs, chords and pies run anticlockwise from the ray through the start
// point to the ray through the end point, as the screen shows them.
TEST(MetaFile, ArcsRunAnticlockwise)
{
    W w;
    w.Window(0, 0, 200, 100);
    w.Pen(5, 0, 0).Brush(0, 0x0000FF).Select(0).Select(1);
    w.ArcOf(W::Pie, QRect(10, 10, 60, 60), {70, 40}, {40, 10});    // the upper right quarter
    w.ArcOf(W::Chord, QRect(75, 10, 60, 60), {135, 40}, {75, 40}); // the upper half
    w.Pen(0, 4, 0x0000FF).Select(2);
    w.ArcOf(W::Arc, QRect(140, 10, 56, 60), {196, 40}, {140, 40}); // the upper half, stroked
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(w.Bytes(QRect(0, 0, 200, 100), 96)));
    const QImage p = m.Render(QSize(200, 100), kKey);
    const struct
    {
        QPoint at;
        QRgb color;
    } probes[] = {
        {{50, 30}, 0xFFFF0000},  {{25, 30}, kKey},        {{50, 55}, kKey},
        {{40, 38}, 0xFFFF0000},  {{105, 25}, 0xFFFF0000}, {{105, 55}, kKey},
        {{168, 11}, 0xFFFF0000}, {{168, 69}, kKey},       {{168, 40}, kKey},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(p.pixel(probe.at), probe.color) << probe.at.x() << "," << probe.at.y();
}

// The window maps onto the viewport, and the viewport is given in the units
// of the picture's frame. (The peer sizes its picture by what is drawn, so it
// cannot judge this one.)
TEST(MetaFile, ViewportPlacesTheWindow)
{
    W w;
    w.Window(0, 0, 200, 100).Words(0x0103, {8});
    w.Pen(5, 0, 0).Brush(0, 0x00FF00).Select(0).Select(1);
    w.Words(W::SetViewportOrg, {0, 100}).Words(W::SetViewportExt, {50, 100});
    w.Box(W::Rectangle, QRect(0, 0, 200, 100));
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(w.Bytes(QRect(0, 0, 200, 100), 96)));
    const QImage p = m.Render(QSize(200, 100), kKey);
    EXPECT_EQ(p.pixel(150, 25), 0xFF00FF00u);
    EXPECT_EQ(p.pixel(50, 25), kKey);
    EXPECT_EQ(p.pixel(150, 75), kKey);
}

// Text under a window stretched far more one way than the other: the font
// engine would make each letter's picture at its stretched size (thousands of
// pixels across for a letter a few pixels high) and crashed on it. Such
// letters are filled as outlines, and they show.
TEST(MetaFile, TextUnderALopsidedWindowIsDrawnAsOutlines)
{
    struct Case
    {
        QRect window;
        int escapement;
        bool inkExpected;
    };
    const Case cases[] = {
        {QRect(-10, -10, 1, 20524), 0, false}, // the letters land outside the picture
        {QRect(-10, -10, 1, 20524), 450, false},
        {QRect(0, 0, 20, 400), 0, true}, // 20 times wider than high, in sight
    };
    for (const Case& c : cases) {
        W w;
        w.Window(c.window.x(), c.window.y(), c.window.width(), c.window.height());
        w.Font(-24, 700, "Arial", c.escapement).Select(0);
        w.Text(0, 0, "Hi");
        CMetaFile m;
        ASSERT_TRUE(m.LoadBytes(w.Bytes()));
        const QImage p = m.Render(QSize(400, 300), kKey);
        ASSERT_EQ(p.size(), QSize(400, 300));
        int ink = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                ink += p.pixel(x, y) != kKey;
        if (c.inkExpected) {
            EXPECT_GT(ink, 1000) << c.window.width() << "x" << c.window.height();
        }
    }
}

namespace {

// Rectangles over the whole of a 100 x 100 frame (one inch at 100 an inch:
// a picture of 100 x 100 pixels), each in a brush of its own colour; the
// last one drawn shows.
QByteArray fullFrameRectangles(int count)
{
    W w;
    w.Window(0, 0, 100, 100).Pen(5, 0, 0).Select(0).Brush(0, 0x0000FF).Select(1);
    for (int i = 0; i < count; ++i)
        w.Box(W::Rectangle, QRect(0, 0, 100, 100));
    return w.Bytes(QRect(0, 0, 100, 100), CMetaFile::kPixelsPerInch);
}

// A flag that is set once the player has looked at it `looks` times: the
// play stops part way, at a record the test chooses.
class CancelAfter : public CancelFlag
{
public:
    explicit CancelAfter(int looks) : m_before(looks) {}
    bool IsCancelled() const override { return ++m_looks > m_before; }
    int Looks() const { return m_looks; }

private:
    int m_before;
    mutable int m_looks = 0;
};

} // namespace

// A file made to keep the player busy (999,000 rectangles over the whole
// picture froze the window for the better part of an hour) stops once it
// has covered its picture far more often than any drawing does; one just
// within that plays whole.
TEST(MetaFile, DrawingFarBeyondAnyClipArtStops)
{
    constexpr qint64 area = 100 * 100;
    // Every record costs a pixel at the least; the room for that comes on
    // top of the coverings.
    const qint64 limit = MetaFilePaintBudget::kMostCoverings * area + CMetaFile::kMaxRecords;
    const int fitting = int(limit / area);
    struct Case
    {
        int rectangles;
        CMetaFile::Played played;
    };
    for (const Case c :
         {Case{fitting, CMetaFile::Played::Whole}, Case{fitting + 1, CMetaFile::Played::TooMuchDrawing},
          Case{999000, CMetaFile::Played::TooMuchDrawing}}) {
        SCOPED_TRACE(c.rectangles);
        CMetaFile m;
        ASSERT_TRUE(m.LoadBytes(fullFrameRectangles(c.rectangles)));
        ASSERT_EQ(m.PixelSize(), QSize(100, 100));
        CMetaFile::Played played = CMetaFile::Played::Whole;
        const QImage picture = m.Render(m.PixelSize(), kKey, nullptr, &played);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(picture.pixel(50, 50), 0xFFFF0000u); // what was drawn until it stopped

        // It stops there, not after the last record.
        QImage scratch(100, 100, QImage::Format_ARGB32);
        QPainter painter(&scratch);
        MetaFilePlayer player(m, m.Frame(), QSize(100, 100));
        EXPECT_EQ(player.Play(painter), c.played);
        EXPECT_LE(player.Painted(), limit);
        EXPECT_GT(player.Painted(), limit - area);
    }
}

// The player looks at its cancel flag between records: a cancelled play
// stops there, with what it drew so far, however long the file.
TEST(MetaFile, ACancelStopsAPlay)
{
    // Stripes one pixel high, down the picture, one record each.
    W w;
    w.Window(0, 0, 100, 100).Pen(5, 0, 0).Select(0).Brush(0, 0x0000FF).Select(1);
    for (int y = 0; y < 100; ++y)
        w.Box(W::Rectangle, QRect(0, y, 100, 1));
    CMetaFile m;
    ASSERT_TRUE(m.LoadBytes(w.Bytes(QRect(0, 0, 100, 100), CMetaFile::kPixelsPerInch)));
    const int recordsBeforeStripes = 6; // the window, the pen and the brush made and chosen
    const CancelAfter partWay(recordsBeforeStripes + 40);
    CMetaFile::Played played = CMetaFile::Played::Whole;
    const QImage picture = m.Render(QSize(100, 100), kKey, &partWay, &played);
    EXPECT_EQ(played, CMetaFile::Played::Cancelled);
    EXPECT_EQ(picture.pixel(50, 39), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(50, 40), kKey);

    // A long play (999,000 records) stops as soon: it looks no more.
    ASSERT_TRUE(m.LoadBytes(fullFrameRectangles(999000)));
    const CancelAfter soon(1000);
    m.Render(QSize(10, 10), kKey, &soon, &played);
    EXPECT_EQ(played, CMetaFile::Played::Cancelled);
    EXPECT_EQ(soon.Looks(), 1001);
}
