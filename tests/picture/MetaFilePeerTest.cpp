// Our metafile player against an independent one: libwmf's wmf2svg, drawn
// by librsvg's rsvg-convert, on metafiles written here. Both must agree on
// where every record draws and in what colour, within antialiasing.
#include "../common/TestSupport.h"
#include "MetaFileWriter.h"

#include "picture/CMetaFile.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QRect kFrame(0, 0, 200, 100);
constexpr QSize kOut(400, 200);

// Colour references (0x00BBGGRR).
constexpr quint32 kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kYellow = 0x00FFFF, kWhite = 0xFFFFFF;

// Every case starts with a white page over the whole frame, drawn without a
// pen, so that the peer, which sizes its picture by what is drawn, sees the
// same frame.
MetaFileWriter page()
{
    MetaFileWriter w;
    w.Window(0, 0, kFrame.width(), kFrame.height());
    w.Pen(5, 0, 0).Brush(0, kWhite).Select(0).Select(1).Box(MetaFileWriter::Rectangle, kFrame);
    w.Delete(0).Delete(1);
    return w;
}

QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The peer's picture of `wmf`, over white.
QImage peerRendering(const QString& folder, const QByteArray& wmf)
{
    const QString in = folder + QStringLiteral("/case.wmf"), svg = folder + QStringLiteral("/case.svg"),
                  png = folder + QStringLiteral("/case.png");
    QFile f(in);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wmf);
    f.close();
    QFile::remove(png);
    EXPECT_EQ(QProcess::execute(tool("wmf2svg"), {QStringLiteral("--inline"), QStringLiteral("-o"), svg, in}),
              0);
    // Three faults of wmf2svg's writer are mended before librsvg reads it:
    // it names pictures with xlink:href but leaves out that namespace, it
    // gives a picture both its place and a transform that scales it once
    // more, and it fills shapes at half opacity while the background mode
    // is transparent (which only concerns the gaps of hatches and text).
    QFile svgFile(svg);
    EXPECT_TRUE(svgFile.open(QIODevice::ReadWrite));
    QString text = QString::fromUtf8(svgFile.readAll());
    if (!text.contains(QStringLiteral("xmlns:xlink")))
        text.replace(QStringLiteral("<svg "),
                     QStringLiteral("<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" "));
    text.replace(QRegularExpression(QStringLiteral("(<image[^>]*?)\\s*transform=\"[^\"]*\"")),
                 QStringLiteral("\\1"));
    text.replace(QStringLiteral("fill-opacity:0.5;"), QStringLiteral("fill-opacity:1;"));
    svgFile.seek(0);
    svgFile.resize(0);
    svgFile.write(text.toUtf8());
    svgFile.close();
    EXPECT_EQ(QProcess::execute(tool("rsvg-convert"),
                                {QStringLiteral("-w"), QString::number(kOut.width()), QStringLiteral("-h"),
                                 QString::number(kOut.height()), QStringLiteral("-b"),
                                 QStringLiteral("white"), QStringLiteral("-o"), png, svg}),
              0);
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

QImage ourRendering(const QByteArray& wmf)
{
    CMetaFile metafile;
    EXPECT_TRUE(metafile.LoadBytes(wmf));
    return metafile.Render(kOut, 0xFFFFFFFF);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of pixels where the two pictures differ plainly.
double differingShare(const QImage& a, const QImage& b)
{
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += near(a.pixel(x, y), b.pixel(x, y), 96) ? 0 : 1;
    return double(differing) / (qint64(a.width()) * a.height());
}

struct Probe
{
    QPoint frame; // in frame units
    QRgb color;
};

struct Case
{
    const char* name;
    std::function<void(MetaFileWriter&)> records;
    QList<Probe> probes;
    double share = 0.03; // pixels allowed to differ (edges, antialiasing)
};

QImage bitmap2x2()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0xFF00FF00);
    image.setPixel(0, 1, 0xFF0000FF);
    image.setPixel(1, 1, 0xFFFFFF00);
    return image;
}

} // namespace

TEST(MetaFilePeer, RecordsDrawAsLibwmfDrawsThem)
{
    ASSERT_FALSE(tool("wmf2svg").isEmpty()) << "libwmf-bin is missing (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(tool("rsvg-convert").isEmpty()) << "librsvg2-bin is missing (scripts/install-deps.sh)";
    const QString folder = TestSupport::FreshFolder(QStringLiteral("metafile-peer"));
    using W = MetaFileWriter;
    const QList<Case> cases = {
        {"rectangle and ellipse with a wide pen",
         [](W& w) {
             w.Pen(0, 4, kRed).Brush(0, kBlue).Select(0).Select(1);
             w.Box(W::Rectangle, QRect(10, 10, 80, 70)).Box(W::Ellipse, QRect(110, 20, 80, 70));
         },
         {{{50, 45}, 0xFF0000FF}, {{150, 55}, 0xFF0000FF}, {{10, 45}, 0xFFFF0000}, {{100, 50}, 0xFFFFFFFF}}},
        {"round rectangle, polygon and polyline",
         [](W& w) {
             w.Pen(0, 2, 0).Brush(0, kGreen).Select(0).Select(1);
             w.Words(W::RoundRect, {30, 30, 90, 90, 10, 10});
             w.Points(W::Polygon, {{110, 90}, {150, 10}, {190, 90}});
             w.Points(W::Polyline, {{10, 95}, {190, 95}});
         },
         {{{50, 50}, 0xFF00FF00}, {{150, 60}, 0xFF00FF00}, {{12, 12}, 0xFFFFFFFF}, {{120, 20}, 0xFFFFFFFF}}},
        {"poly-polygon, alternate and winding",
         [](W& w) {
             w.Pen(5, 0, 0).Brush(0, kBlue).Select(0).Select(1);
             const QList<QPoint> a = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
             const QList<QPoint> b = {{35, 35}, {85, 35}, {85, 85}, {35, 85}};
             w.PolyPolygonOf({a, b});
             w.Words(W::SetPolyFillMode, {2});
             QList<QPoint> c, d;
             for (QPoint p : a)
                 c << p + QPoint(100, 0);
             for (QPoint p : b)
                 d << p + QPoint(100, 0);
             w.PolyPolygonOf({c, d});
         },
         {{{20, 20}, 0xFF0000FF}, {{47, 47}, 0xFFFFFFFF}, {{147, 47}, 0xFF0000FF}, {{175, 75}, 0xFF0000FF}}},
        {"stretched bitmaps",
         [](W& w) {
             w.Bitmap(W::StretchDib, bitmap2x2(), QRect(10, 10, 80, 80));
             w.Bitmap(W::DibStretchBlt, bitmap2x2(), QRect(110, 10, 80, 80));
         },
         {{{30, 30}, 0xFFFF0000}, {{70, 30}, 0xFF00FF00}, {{30, 70}, 0xFF0000FF}, {{170, 70}, 0xFFFFFF00}},
         0.05},
        {"saved state and reused object slots",
         [](W& w) {
             w.Pen(5, 0, 0).Brush(0, kBlue).Select(0).Select(1); // slots 0 and 1
             w.Words(W::SaveDC, {});
             w.Brush(0, kGreen).Select(2).Box(W::Rectangle, QRect(10, 10, 40, 40));
             w.Words(W::RestoreDC, {-1});
             w.Box(W::Rectangle, QRect(60, 10, 40, 40)); // blue again
             w.Delete(1).Brush(0, kYellow).Select(1);    // takes the freed slot 1
             w.Box(W::Ellipse, QRect(110, 10, 40, 40));
         },
         {{{30, 30}, 0xFF00FF00}, {{80, 30}, 0xFF0000FF}, {{130, 30}, 0xFFFFFF00}}},
        {"window origin moved mid-way",
         [](W& w) {
             w.Pen(5, 0, 0).Brush(0, kRed).Select(0).Select(1);
             w.Box(W::Rectangle, QRect(10, 10, 30, 30));
             w.Words(W::SetWindowOrg, {0, -100}); // logical x 0 is now frame x 100
             w.Box(W::Rectangle, QRect(10, 10, 30, 30));
         },
         {{{25, 25}, 0xFFFF0000}, {{125, 25}, 0xFFFF0000}, {{70, 25}, 0xFFFFFFFF}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MetaFileWriter w = page();
        k.records(w);
        const QByteArray wmf = w.Bytes(kFrame, 96);
        const QImage ours = ourRendering(wmf);
        const QImage theirs = peerRendering(folder, wmf);
        ASSERT_EQ(ours.size(), kOut);
        ASSERT_EQ(theirs.size(), kOut);
        for (const Probe& p : k.probes) {
            const QPoint at(p.frame.x() * 2, p.frame.y() * 2);
            EXPECT_TRUE(near(ours.pixel(at), p.color, 40))
                << "ours at " << p.frame.x() << "," << p.frame.y() << std::hex << " " << ours.pixel(at);
            EXPECT_TRUE(near(theirs.pixel(at), p.color, 40))
                << "peer at " << p.frame.x() << "," << p.frame.y() << std::hex << " " << theirs.pixel(at);
        }
        EXPECT_LT(differingShare(ours, theirs), k.share);
        if (HasFailure()) {
            ours.save(folder + QStringLiteral("/ours-") + QString::fromLatin1(k.name).replace(' ', '-') +
                      QStringLiteral(".png"));
            theirs.save(folder + QStringLiteral("/peer-") + QString::fromLatin1(k.name).replace(' ', '-') +
                        QStringLiteral(".png"));
        }
    }
}

// Text differs in its letters (each player has its own fonts), not in where
// it stands and how large it is.
TEST(MetaFilePeer, TextStandsWhereLibwmfPutsIt)
{
    ASSERT_FALSE(tool("wmf2svg").isEmpty());
    const QString folder = TestSupport::FreshFolder(QStringLiteral("metafile-peer-text"));
    MetaFileWriter w = page();
    w.Font(-30, 700, "Arial").Select(0).Words(MetaFileWriter::SetBkMode, {1});
    w.Words(MetaFileWriter::SetTextColor, {0, 0});
    w.Text(20, 30, "Mirth");
    const QByteArray wmf = w.Bytes(kFrame, 96);
    auto ink = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect ours = ink(ourRendering(wmf));
    const QRect theirs = ink(peerRendering(folder, wmf));
    ASSERT_FALSE(ours.isEmpty());
    ASSERT_FALSE(theirs.isEmpty());
    EXPECT_NEAR(ours.left(), theirs.left(), 8);
    EXPECT_NEAR(ours.top(), theirs.top(), 10);
    EXPECT_NEAR(ours.height(), theirs.height(), 12);
    EXPECT_NEAR(ours.width(), theirs.width(), theirs.width() / 4);
}

// A metafile written by another program (Inkscape, which gives the whole
// file's size in its header) draws as libwmf draws it.
TEST(MetaFilePeer, InkscapesMetafileDrawsAsLibwmfDrawsIt)
{
    ASSERT_FALSE(tool("wmf2svg").isEmpty());
    const QString folder = TestSupport::FreshFolder(QStringLiteral("metafile-peer-inkscape"));
    const QByteArray wmf =
        TestSupport::ReadFile(TestSupport::Fixture(QStringLiteral("metafiles/inkscape-drawing.wmf")));
    const QImage ours = ourRendering(wmf);
    const QImage theirs = peerRendering(folder, wmf);
    ASSERT_EQ(ours.size(), kOut);
    ASSERT_EQ(theirs.size(), kOut);
    EXPECT_LT(differingShare(ours, theirs), 0.03);
    // Both show the red rectangle where the drawing has it.
    for (const QImage& p : {ours, theirs})
        EXPECT_TRUE(near(p.pixel(100, 53), 0xFFFF0000, 40)) << std::hex << p.pixel(100, 53);
}
