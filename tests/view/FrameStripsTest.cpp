// A frame drawn in strips side by side is the frame drawn in one piece.
#include "view/FrameStrips.h"
#include "elements/CCircle.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"
#include "elements/CShapeSun.h"
#include "elements/CText.h"
#include "elements/FrameStrip.h"

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

// Tall elements crossing many strips: dashed and dotted hairlines (width 0),
// a dashed hairline sun, thick and dashed outlines, a gradient, a turned
// text; each drawn at less than full opacity, so preparing settles colours.
QList<ElementPtr> card()
{
    QList<ElementPtr> elements;
    auto line = std::make_shared<CLine>(QPoint(40, 20), QPoint(300, 560));
    line->m_lineWidth = 0;
    line->m_lineStyle = 3;
    elements.append(line);
    auto sun = std::make_shared<CShapeSun>(QPoint(150, 150), QPoint(330, 400));
    sun->m_lineWidth = 0;
    sun->m_lineStyle = 2;
    elements.append(sun);
    auto circle = std::make_shared<CCircle>(QPoint(60, 80), QPoint(260, 520));
    circle->m_lineWidth = 3;
    circle->m_lineStyle = 1;
    circle->m_fillStyle = 31;
    circle->m_rotation = 25;
    circle->m_opacity = 160;
    elements.append(circle);
    auto box = std::make_shared<CRectangle>(QPoint(200, 40), QPoint(380, 500));
    box->m_fillStyle = 9; // a hatch
    box->m_rotation = 10;
    box->m_shadowOn = 1;
    elements.append(box);
    auto wave = std::make_shared<CFreehandLine>(QPoint(20, 40), QPoint(20, 40));
    for (int k = 0; k < 80; ++k)
        wave->AddPoint(QPointF(20 + 40 * std::sin(k * 0.3) + k * 4, 40 + k * 6.5));
    wave->m_lineWidth = 0;
    wave->m_lineStyle = 1;
    elements.append(wave);
    auto text = std::make_shared<CText>(QPoint(80, 100), QPoint(380, 520));
    text->m_text = QStringLiteral("A very merry birthday to you and everyone you hold dear");
    text->m_font.faceName = QStringLiteral("Arial");
    text->m_font.height = 30;
    text->m_rotation = 70;
    text->m_opacity = 200;
    text->m_shadowOn = 1;
    elements.append(text);
    return elements;
}

// As the view draws: the elements brought up to date, then drawn on the
// strip's own device, a dotted frame like the page decorations on the whole
// frame.
QImage drawn(const QList<ElementPtr>& elements, QSize size, bool inStrips)
{
    for (const ElementPtr& e : elements)
        e->PrepareForDrawing();
    QImage frame(size, QImage::Format_RGB32);
    const QList<int> rows =
        inStrips ? FrameStrips::Boundaries(size.height(), 0, size.height(), 8) : QList<int>{0, size.height()};
    const bool complete = FrameStrips::Draw(frame, rows, [&](QPainter& painter, FrameStrip* strip) {
        const int top = strip ? strip->Top() : 0;
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), Qt::white);
        QPainter& whole = strip ? strip->Whole() : painter;
        whole.save();
        whole.setPen(QPen(Qt::gray, 0, Qt::DotLine));
        whole.drawRect(QRect(10, 10, size.width() - 20, size.height() - 20));
        whole.restore();
        for (const ElementPtr& e : elements) {
            painter.save();
            painter.translate(0, -top);
            painter.scale(425.0 / 525, 550.0 / 650);
            e->Draw(painter);
            painter.restore();
        }
    });
    EXPECT_TRUE(complete);
    return frame;
}

} // namespace

TEST(FrameStrips, StripsShareThePageRows)
{
    struct Case
    {
        int height, busyTop, busyBottom, count;
        QList<int> rows;
    };
    const Case cases[] = {
        {900, 40, 500, 4, {0, 155, 270, 385, 900}}, // the page's rows shared, the desk to the ends
        {900, -300, 1400, 3, {0, 300, 600, 900}},   // a page larger than the frame
        {900, 40, 500, 1, {0, 900}},                // one thread: one piece
        {900, 40, 100, 8, {0, 900}},                // too few rows to share
        {900, 40, 140, 8, {0, 73, 106, 900}},       // no strip lower than the lowest
        {1, 0, 1, 8, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const QList<int> rows = FrameStrips::Boundaries(c.height, c.busyTop, c.busyBottom, c.count);
        EXPECT_EQ(rows, c.rows);
        for (qsizetype i = 1; i + 1 < rows.size(); ++i)
            EXPECT_GE(rows[i + 1] - rows[i], FrameStrips::kLowestStrip);
    }
}

// Hairlines and dotted lines come out whole across the seams; fills and
// texts may differ by a rounding step, no more.
TEST(FrameStrips, AFrameInStripsIsTheFrameInOnePiece)
{
    const QSize size(340, 480);
    const QList<ElementPtr> inStrips = card();
    QList<ElementPtr> inOnePiece;
    for (const ElementPtr& e : inStrips)
        inOnePiece.append(e->Clone());
    const QImage strips = drawn(inStrips, size, true);
    const QImage whole = drawn(inOnePiece, size, false);
    EXPECT_LE(largestDifference(strips, whole), 1);
    // the colours took the opacity, as drawing in one piece gives them
    for (qsizetype i = 0; i < inStrips.size(); ++i) {
        EXPECT_EQ(inStrips[i]->m_lineColor, inOnePiece[i]->m_lineColor);
        EXPECT_EQ(inStrips[i]->m_fillColor, inOnePiece[i]->m_fillColor);
        EXPECT_EQ(inStrips[i]->m_textColor, inOnePiece[i]->m_textColor);
    }
    EXPECT_EQ(qAlpha(inStrips[2]->m_fillColor), 160);
}

TEST(FrameStrips, AStripThatFailsFailsTheFrame)
{
    QImage frame(200, 400, QImage::Format_RGB32);
    const QList<int> rows = FrameStrips::Boundaries(400, 0, 400, 4);
    ASSERT_GT(rows.size(), 3);
    for (const int failing : {0, rows[1], rows[2]}) {
        SCOPED_TRACE(failing);
        std::atomic<int> calls = 0;
        const bool complete = FrameStrips::Draw(frame, rows, [&](QPainter&, FrameStrip* strip) {
            ++calls;
            if (strip->Top() == failing)
                throw std::runtime_error("strip failed");
        });
        EXPECT_FALSE(complete);
        // every strip was drawn all the same, none twice
        EXPECT_EQ(calls, int(rows.size()) - 1);
    }
}
