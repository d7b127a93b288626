// What drawing keeps between paints (laid-out texts, stroke outlines) never
// shows through once an element has changed: a changed element draws
// exactly as a copy of it drawn where nothing has been kept.
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CShapeStar.h"
#include "elements/CShapeSun.h"
#include "elements/CText.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The design view's mapping of a letter page at 100 percent: unequal scales,
// so outlines are filled rather than drawn as thin lines.
QImage drawn(CElement& element)
{
    QImage image(600, 500, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill two drawings of the same
    // element could differ in pixels that nothing painted, and the exact comparisons below would
    // fail at random.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(425.0 / 525, 550.0 / 650);
    element.Draw(painter);
    return image;
}

// Drawn on a thread of its own, which has nothing kept from before.
QImage drawnAfresh(const CElement& element)
{
    // The copy is taken from the element's state at the moment of the call, so a change has to be
    // applied before calling this.
    const ElementPtr copy = element.Clone();
    QImage image;
    // The lambda writes to locals by reference. Joining at once keeps them alive while the thread
    // runs, and means the image is finished before it is returned. Destroying a thread that is
    // still joinable would end the program.
    std::thread([&] { image = drawn(*copy); }).join();
    return image;
}

std::shared_ptr<CText> text()
{
    auto e = std::make_shared<CText>(QPoint(60, 60), QPoint(360, 200));
    e->m_text = QStringLiteral("Many happy returns of the day, with love from all of us");
    e->m_font.faceName = QStringLiteral("Arial");
    e->m_font.height = 20;
    e->m_rotation = 20;
    e->m_shadowOn = 1;
    return e;
}

std::shared_ptr<CShapeStar> star()
{
    auto e = std::make_shared<CShapeStar>(QPoint(100, 100), QPoint(300, 300));
    e->m_lineWidth = 3;
    e->m_rotation = 15;
    return e;
}

std::shared_ptr<CClosedCurve> curve()
{
    auto e = std::make_shared<CClosedCurve>(QPoint(80, 80), QPoint(80, 80));
    // The angle runs from 0 to 39 * 0.15 = 5.85 radians, just short of a full turn (about 6.28),
    // so the last point stops before the first one on an ellipse around (200, 200).
    for (int k = 0; k < 40; ++k)
        e->AddPoint(QPointF(200 + 100 * std::cos(k * 0.15), 200 + 70 * std::sin(k * 0.15)));
    e->m_lineWidth = 2;
    return e;
}

std::shared_ptr<CFreehandLine> freehand()
{
    auto e = std::make_shared<CFreehandLine>(QPoint(50, 150), QPoint(50, 150));
    // The points span x from 50 to 50 + 6 * 59 = 404 and y from about 110 to 190, a box of 354 x
    // 80.
    for (int k = 0; k < 60; ++k)
        e->AddPoint(QPointF(50 + 6 * k, 150 + 40 * std::sin(k * 0.2)));
    e->m_lineWidth = 3;
    e->m_shadowOn = 1;
    return e;
}

struct Change
{
    const char* name;
    // Builds a new element for each case, so one case's change never carries over into the next.
    std::function<ElementPtr()> make;
    std::function<void(CElement&)> change;
};

} // namespace

TEST(DrawingCache, AChangedElementNeverDrawsWhatWasKeptForItBefore)
{
    // The moves keep the size and shift only the place: the text stays 300 x 140 and goes by (30,
    // 10), the freehand line stays 354 x 80 and goes by about (10, 60). The resizes alter the
    // proportions too, as with the star going from 200 x 200 to 240 x 160.
    const Change changes[] = {
        {"text", text, [](CElement& e) { e.m_text = QStringLiteral("Many happy returns of the night"); }},
        {"font height", text, [](CElement& e) { e.m_font.height = 26; }},
        {"face", text, [](CElement& e) { e.m_font.faceName = QStringLiteral("Arial Narrow"); }},
        {"bold", text, [](CElement& e) { e.m_font.weight = LogFont::kBold; }},
        {"italic", text, [](CElement& e) { e.m_font.italic = 1; }},
        {"underline", text, [](CElement& e) { e.m_font.underline = 1; }},
        {"strike-out", text, [](CElement& e) { e.m_font.strikeOut = 1; }},
        {"box narrower", text, [](CElement& e) { e.ResizeTo(CardRect(60, 60, 260, 200)); }},
        {"box lower", text, [](CElement& e) { e.ResizeTo(CardRect(60, 60, 360, 110)); }},
        {"moved", text, [](CElement& e) { e.MoveTo(CardRect(90, 70, 390, 210)); }},
        {"centred", text, [](CElement& e) { e.m_textAlignH = 1; }},
        {"at the bottom", text, [](CElement& e) { e.m_textAlignV = 2; }},
        {"vertical", text, [](CElement& e) { e.m_verticalText = 1; }},
        {"star moved", star, [](CElement& e) { e.MoveTo(CardRect(130, 110, 330, 310)); }},
        {"star resized", star, [](CElement& e) { e.ResizeTo(CardRect(100, 100, 340, 260)); }},
        {"star wider line", star, [](CElement& e) { e.m_lineWidth = 5; }},
        {"star dashed", star, [](CElement& e) { e.m_lineStyle = 3; }},
        {"star turned", star, [](CElement& e) { e.m_rotation = 40; }},
        {"sun rays", [] { return std::make_shared<CShapeSun>(QPoint(150, 150), QPoint(250, 230)); },
         [](CElement& e) { e.ResizeTo(CardRect(150, 150, 260, 230)); }},
        {"curve point added", curve, [](CElement& e) { e.AddPoint(QPointF(330, 330)); }},
        {"curve resized", curve, [](CElement& e) { e.ResizeTo(CardRect(100, 130, 250, 300)); }},
        {"freehand moved", freehand, [](CElement& e) { e.MoveTo(CardRect(60, 170, 414, 250)); }},
        {"freehand dotted", freehand, [](CElement& e) { e.m_lineStyle = 2; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const ElementPtr e = c.make();
        // This first drawing on the test's own thread gives the element the chance to leave
        // something kept, which the drawing after the change could then wrongly reuse.
        const QImage before = drawn(*e);
        EXPECT_EQ(drawn(*e), before); // kept, and drawn the same
        c.change(*e);
        const QImage after = drawn(*e);
        // The change has to be visible. If it altered no pixel, a stale drawing would also match
        // the fresh one and the next check would prove nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, drawnAfresh(*e));
    }
}
