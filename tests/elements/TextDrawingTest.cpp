#include "DrawingSupport.h"

#include "elements/CText.h"
#include "elements/TextBlock.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

CText textBox(const QString& text, CardRect r = CardRect(20, 20, 320, 120))
{
    CText e(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    e.m_text = text;
    e.m_font.faceName = QStringLiteral("Arial");
    return e;
}

constexpr qreal kPointInCardUnits = 100.0 / 72.0;

} // namespace

TEST(TextDrawing, FaceNamesMapToTheMetricCompatibleFonts)
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    EXPECT_EQ(QFontInfo(TextBlock::LayoutFont(font)).family(), QStringLiteral("Liberation Sans"));
    font.faceName = QStringLiteral("Arial Narrow");
    EXPECT_EQ(QFontInfo(TextBlock::LayoutFont(font)).family(), QStringLiteral("Liberation Sans Narrow"));
}

// An 18-point "H" is as tall as 18-point capitals are on the card
// (Liberation Sans capitals are 1409/2048 of the size), at any resolution.
TEST(TextDrawing, PointSizesAreCardSizesAtAnyResolution)
{
    QRectF bounds[2];
    const qreal scales[2] = {1.0, 5.0};
    for (int i = 0; i < 2; ++i) {
        CText e = textBox(QStringLiteral("HHHH"));
        e.m_font.height = 18;
        Canvas c(QSize(int(400 * scales[i]), int(150 * scales[i])), scales[i]);
        c.Draw(e);
        bounds[i] = c.InkBounds(100);
    }
    const qreal capHeight = 18 * kPointInCardUnits * 1409 / 2048;
    EXPECT_NEAR(bounds[1].height(), capHeight, 0.5);
    EXPECT_NEAR(bounds[0].height(), capHeight, 1.5);
    EXPECT_NEAR(bounds[0].width(), bounds[1].width(), 1.5);
    EXPECT_NEAR(bounds[0].left(), bounds[1].left(), 1.0);
    EXPECT_NEAR(bounds[0].top(), bounds[1].top(), 1.0);
}

TEST(TextDrawing, OnlyWeightSevenHundredIsBold)
{
    int ink[3];
    const qint32 weights[3] = {400, 600, 700};
    for (int i = 0; i < 3; ++i) {
        CText e = textBox(QStringLiteral("Illinois lilies"));
        e.m_font.weight = weights[i];
        e.m_font.height = 24;
        Canvas c(QSize(700, 300), 2.0);
        c.Draw(e);
        ink[i] = c.InkCount(127);
    }
    EXPECT_EQ(ink[1], ink[0]);           // 600 draws regular
    EXPECT_GT(ink[2], ink[0] * 13 / 10); // 700 draws with thicker strokes
}

TEST(TextDrawing, StyleBytesTurnOnWhenTheyAreOne)
{
    CText plain = textBox(QStringLiteral("Mm"));
    Canvas p(QSize(400, 200), 1.0);
    p.Draw(plain);
    const QRectF plainInk = p.InkBounds();

    CText underlined = textBox(QStringLiteral("Mm"));
    underlined.m_font.underline = 1;
    Canvas u(QSize(400, 200), 1.0);
    u.Draw(underlined);
    // a line under the whole word: more ink, reaching below the letters
    EXPECT_GT(u.InkCount(), p.InkCount() * 11 / 10);
    EXPECT_GE(u.InkBounds().bottom(), plainInk.bottom());

    CText other = textBox(QStringLiteral("Mm"));
    other.m_font.underline = 2; // not 1: not underlined
    other.m_font.strikeOut = 2;
    Canvas o(QSize(400, 200), 1.0);
    o.Draw(other);
    EXPECT_TRUE(o.Image() == p.Image());
}

TEST(TextDrawing, AlignmentPlacesTheTextInItsBox)
{
    struct Case
    {
        int horizontal, vertical;
        double centreX, centreY; // where the ink's centre lies, as a fraction of the box
    };
    const Case cases[] = {{0, 0, 0.0, 0.0}, {1, 1, 0.5, 0.5}, {2, 2, 1.0, 1.0},
                          {1, 0, 0.5, 0.0}, {2, 1, 1.0, 0.5}, {7, 7, 0.0, 0.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(k.horizontal).arg(k.vertical).toStdString());
        CText e = textBox(QStringLiteral("Mid"), CardRect(20, 20, 320, 220));
        e.m_textAlignH = k.horizontal;
        e.m_textAlignV = k.vertical;
        Canvas c(QSize(400, 300), 1.0);
        c.Draw(e);
        const QRectF ink = c.InkBounds();
        // the ink's centre moves from near the left/top edge to near the right/bottom one
        const double x = (ink.center().x() - 20) / 300, y = (ink.center().y() - 20) / 200;
        EXPECT_NEAR(x, k.centreX == 0.5 ? 0.5 : k.centreX == 0 ? 0.05 : 0.95, 0.06);
        EXPECT_NEAR(y, k.centreY == 0.5 ? 0.5 : k.centreY == 0 ? 0.07 : 0.91, 0.06);
    }
}

TEST(TextDrawing, WrapsAtWordsAndBreaksAtTypedLineBreaks)
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = 18;
    const TextBlock wrapped(QStringLiteral("one two three four five six"), font, QSizeF(120, 200), {});
    const QStringList lines = wrapped.VisibleLines();
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_FALSE(line.trimmed().contains(QStringLiteral("on")) &&
                     line.trimmed() != QStringLiteral("one two"))
            << line.toStdString();
    EXPECT_EQ(lines.join(QString()).simplified(), QStringLiteral("one two three four five six"));

    const TextBlock broken(QStringLiteral("first\r\nsecond\nthird"), font, QSizeF(300, 200), {});
    EXPECT_EQ(broken.VisibleLines(), (QStringList{"first", "second", "third"}));
}

// Text that does not fit keeps whole lines only; the last one shown starts as
// it would and ends with the end of the text, an ellipsis between.
TEST(TextDrawing, TextTooLongForItsBoxIsCutInTheMiddle)
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = 18;
    const QString text =
        QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda omega");
    const TextBlock block(text, font, QSizeF(160, 60), {});
    const QStringList lines = block.VisibleLines();
    ASSERT_EQ(lines.size(), 2); // 60 units hold two lines of 18-point text
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("alpha")));
    const QString last = lines[1];
    const qsizetype ellipsis = last.indexOf(QChar(0x2026));
    ASSERT_GT(ellipsis, 0) << last.toStdString();
    // before the ellipsis: how the second line would begin; after it: the text's end
    const QString rest = text.mid(lines[0].size()).trimmed();
    EXPECT_TRUE(rest.startsWith(last.left(ellipsis))) << last.toStdString();
    EXPECT_TRUE(text.endsWith(last.mid(ellipsis + 1))) << last.toStdString();
    EXPECT_GT(last.size() - ellipsis - 1, 1);

    // what fits is left alone
    const TextBlock roomy(text, font, QSizeF(160, 400), {});
    EXPECT_FALSE(roomy.VisibleLines().join(' ').contains(QChar(0x2026)));
}

TEST(TextDrawing, VerticalTextRunsDownCentredAcrossTheBox)
{
    CText e = textBox(QStringLiteral("Vexxxx"), CardRect(100, 20, 300, 320));
    e.m_verticalText = 1;
    e.m_textAlignH = 1;
    e.m_textAlignV = 0;
    e.m_font.height = 24;
    Canvas c(QSize(400, 400), 1.0);
    c.Draw(e);
    const QRectF ink = c.InkBounds();
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_NEAR(ink.center().x(), 200, 4);
    EXPECT_NEAR(ink.top(), 20, 6); // along the column, aligned to the top
    // The letters are turned a quarter clockwise, their tops to the right:
    // the capital V at the top reaches further right than the small x below.
    auto rightmostInk = [&](qreal from, qreal to) {
        int right = -1;
        for (int y = c.Pixel(0, from).y(); y < c.Pixel(0, to).y(); ++y)
            for (int x = 0; x < 400; ++x)
                if (qAlpha(c.Image().pixel(x, y)) > 127)
                    right = std::max(right, x);
        return right;
    };
    EXPECT_GT(rightmostInk(ink.top(), ink.top() + 8), rightmostInk(ink.bottom() - 20, ink.bottom()) + 3);
}

TEST(TextDrawing, ShadowOnlyWhenShadowIsOne)
{
    for (int shadowOn : {0, 1, 2}) {
        SCOPED_TRACE(shadowOn);
        CText e = textBox(QStringLiteral("Shadow"));
        e.m_font.height = 24;
        e.m_shadowOn = shadowOn;
        e.m_shadowColor = 0x000000FF; // red
        e.m_shadowOffsetX = 6;
        e.m_shadowOffsetY = 6;
        e.m_fillStyle = 0; // the fill plays no part for text
        Canvas c(QSize(400, 200), 1.0);
        c.Draw(e);
        int red = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                red += c.Image().pixel(x, y) == 0xFFFF0000u ? 1 : 0;
        if (shadowOn == 1)
            EXPECT_GT(red, 50);
        else
            EXPECT_EQ(red, 0);
    }
}

TEST(TextDrawing, OpacityGoesIntoTheTextColour)
{
    CText e = textBox(QStringLiteral("Seen"));
    e.m_opacity = 0;
    e.m_shadowOn = 1;
    e.m_shadowOffsetX = 5;
    e.m_shadowOffsetY = 5;
    Canvas c(QSize(400, 200), 1.0);
    c.Fill(0xFFFFFFFF).Draw(e);
    EXPECT_EQ(qAlpha(e.m_textColor), 0);
    // only the grey shadow shows, five units right of where the text would be
    int grey = 0, darkest = 255, left = 400;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            const QRgb p = c.Image().pixel(x, y);
            grey += p == 0xFF808080u ? 1 : 0;
            darkest = std::min(darkest, qRed(p));
            if (qRed(p) < 0xC0)
                left = std::min(left, x);
        }
    }
    EXPECT_GT(grey, 50);
    EXPECT_GE(darkest, 0x78);
    EXPECT_NEAR(left, 25, 3);
}

TEST(TextDrawing, RotatedTextTurnsAboutTheBoxCentre)
{
    CText e = textBox(QStringLiteral("Turned text"), CardRect(100, 100, 300, 160));
    e.m_textAlignH = 1;
    e.m_textAlignV = 1;
    e.m_rotation = 90;
    Canvas c(QSize(400, 300), 1.0);
    c.Draw(e);
    const QRectF ink = c.InkBounds();
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_NEAR(ink.center().x(), 200, 4);
    EXPECT_NEAR(ink.center().y(), 130, 4);
}

// Characters of a script no font has, laid out at a large size, once had the
// painter make glyph pictures gigabytes large. They draw as U+FFFD instead
// (a combining mark is left out); what a font shows stays.
TEST(TextDrawing, CharactersNoFontShowsDrawAsReplacements)
{
    const QChar devanagariSignAi(0x0948), gurmukhiTtha(0x0A20);
    for (const QString& family : QFontDatabase::families()) {
        const QRawFont font = QRawFont::fromFont(QFont(family));
        if (font.supportsCharacter(devanagariSignAi) || font.supportsCharacter(gurmukhiTtha))
            GTEST_SKIP() << "a font of this machine shows these scripts: " << family.toStdString();
    }
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = 1500;
    const QString acute = QStringLiteral("e\u0301");
    const TextBlock block(QString(devanagariSignAi) + QStringLiteral("Happy ") + acute + gurmukhiTtha, font,
                          QSizeF(20000, 3000), {});
    EXPECT_EQ(block.VisibleLines(),
              QStringList{QStringLiteral("Happy ") + acute + QChar(QChar::ReplacementCharacter)});
    // And it draws, at print resolution, in an ordinary amount of memory.
    QImage page(600, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(6, 6);
    block.Draw(painter, QRectF(0, 0, 20000, 3000), Qt::black);
}
