#include "../common/TestSupport.h"
#include "MetaFileWriter.h"

#include "picture/CMetaFile.h"
#include "platform/PictureFile.h"

#include <QFile>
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
    EXPECT_EQ(m.PixelSize(), QSize(1200, 900));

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
    EXPECT_EQ(m.PixelSize(), QSize(60, 20));
    const QImage picture = m.Render(QSize(60, 20), kKey);
    EXPECT_EQ(picture.pixel(30, 10), 0xFFFF0000u);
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
        {QRect(-10, -10, 1, 20524), 0, false},   // the letters land outside the picture
        {QRect(-10, -10, 1, 20524), 450, false},
        {QRect(0, 0, 20, 400), 0, true},         // 20 times wider than high, in sight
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
