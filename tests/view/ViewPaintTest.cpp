// The mapping, the zoom levels and what a paint puts on the screen.
#include "ViewTestSupport.h"

#include "elements/CBkgImage.h"
#include "elements/CRectangle.h"
#include "platform/CommandIds.h"
#include "view/PageDecorations.h"
#include "view/ViewMapping.h"
#include "view/ViewZoom.h"

#include <QFontMetrics>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr QRgb kDesk = 0xFFC0C0C0;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGridRed = 0xFFFF0000;

} // namespace

TEST(ViewMapping, PageExtentOverViewportOfThePageAlone)
{
    const ViewMapping m(425, 550, 1.0f);
    EXPECT_EQ(m.WindowExtent(), QSize(525, 650));
    EXPECT_EQ(m.ViewportExtent(), QSize(425, 550));
    // The two scales differ: 425/525 across, 550/650 down, rounded.
    EXPECT_EQ(m.CardToScreen(QPoint(50, 50)), QPoint(40, 42));
    EXPECT_EQ(m.CardToScreen(QPoint(525, 650)), QPoint(425, 550));
    // At 75 percent the viewport is truncated: 318.75 -> 318.
    EXPECT_EQ(ViewMapping(425, 550, 0.75f).ViewportExtent(), QSize(318, 412));
}

TEST(ViewMapping, ScrollMovesEverythingAndRoundTripsAboveOnePixelPerUnit)
{
    const ViewMapping m(425, 550, 1.5f, QPoint(30, 70));
    for (const QPoint card : {QPoint(0, 0), QPoint(100, 100), QPoint(313, 477), QPoint(-20, 5)})
        EXPECT_EQ(m.ScreenToCard(m.CardToScreen(card)), card);
    EXPECT_EQ(m.CardToScreen(QPoint(0, 0)), QPoint(-30, -70));
    // A rectangle comes out normalised whichever corners it is given by.
    EXPECT_EQ(m.CardToScreen(CardRect(200, 200, 100, 100)), m.CardToScreen(CardRect(100, 100, 200, 200)));
}

TEST(ViewMapping, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(ViewMapping::MulDiv(5, 3, 2), 8);
    EXPECT_EQ(ViewMapping::MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(ViewMapping::MulDiv(7, 1, 3), 2);
    EXPECT_EQ(ViewMapping::MulDiv(1, 1, 0), -1);
}

TEST(ViewZoom, StepTables)
{
    struct Case
    {
        float from, in, out;
    };
    const Case cases[] = {{0.25f, 0.5f, 0.25f},
                          {0.5f, 0.75f, 0.25f},
                          {0.75f, 1.0f, 0.5f},
                          {1.0f, 1.5f, 0.75f},
                          {1.5f, 2.0f, 1.0f},
                          {2.0f, 3.0f, 1.5f},
                          {3.0f, 3.0f, 2.0f},
                          // between the levels: unchanged, but kept within them
                          {0.6f, 0.6f, 0.6f},
                          {5.0f, 3.0f, 5.0f},
                          {0.1f, 0.1f, 0.25f}};
    for (const Case& c : cases) {
        EXPECT_EQ(ViewZoom::ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ViewZoom::ZoomOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(ViewZoom::StatusText(0.75f), QStringLiteral("Zoom:75%"));
}

TEST_F(ViewTest, ZoomCommandsEnablingAndStatus)
{
    MakeView(3.0f);
    EXPECT_FALSE(StateOf(Cmd::ZoomIn).enabled);
    Run(Cmd::ZoomIn);
    EXPECT_EQ(view->Zoom(), 3.0f);
    EXPECT_EQ(host.panes[ViewHost::kPaneZoom], QStringLiteral("Zoom:300%"));

    Run(Cmd::Zoom25);
    EXPECT_FALSE(StateOf(Cmd::ZoomOut).enabled);
    EXPECT_TRUE(StateOf(Cmd::ZoomIn).enabled);
    Run(Cmd::ZoomOut);
    EXPECT_EQ(view->Zoom(), 0.25f);
    Run(Cmd::ZoomIn);
    Run(Cmd::ZoomIn);
    EXPECT_EQ(view->Zoom(), 0.75f);
    EXPECT_EQ(host.panes[ViewHost::kPaneZoom], QStringLiteral("Zoom:75%"));
}

TEST_F(ViewTest, FirstZoomByFoldType)
{
    for (int fold = 0; fold <= 6; ++fold) {
        CQuindleDoc card;
        card.SetFoldType(fold);
        CQuindleView v(card);
        v.SetHost(&host);
        v.resize(600, 600);
        v.show();
        const float expected = fold == 2 ? 0.5f : 0.75f;
        EXPECT_EQ(v.Zoom(), expected) << fold;
        EXPECT_EQ(host.panes[ViewHost::kPaneZoom], ViewZoom::StatusText(expected));
    }
}

TEST_F(ViewTest, ScrollExtentAfterZoomFollowsThePageShape)
{
    MakeView(1.0f, QSize(300, 300));
    const int dpi = view->logicalDpiX();
    // Portrait 425 x 550: r = 525 / 650, width (525 + 130) x 1.2, height
    // (650 + 130 / r) x 1.2, in hundredths of an inch.
    const float r = 525.0f / 650.0f;
    const int w = int((525.0f + 130.0f) * 1.0f * 1.2f);
    const int h = int((650.0f + 130.0f / r) * 1.0f * 1.2f);
    EXPECT_EQ(view->ScrollExtent(), QSize(w * dpi / 100, h * view->logicalDpiY() / 100));

    // A landscape section: width (PW + r x 130) x zoom, height (PH + 130) x zoom.
    doc.SetSectionSize(550, 425);
    Run(Cmd::Zoom200);
    const float r2 = 650.0f / 525.0f;
    EXPECT_EQ(view->ScrollExtent().width(), int((650.0f + r2 * 130.0f) * 2.0f) * dpi / 100);
    EXPECT_EQ(view->ScrollExtent().height(), int((525.0f + 130.0f) * 2.0f) * view->logicalDpiY() / 100);
}

namespace {

void turnWheel(QWidget* surface, QPoint at, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
}

} // namespace

TEST_F(ViewTest, TheWheelScrollsByTheDesktopsStepShiftSidewaysCtrlZoomsAboutTheMouse)
{
    MakeView(1.5f, QSize(500, 400));
    QScrollBar* h = view->horizontalScrollBar();
    QScrollBar* v = view->verticalScrollBar();
    ASSERT_GT(v->maximum(), 300);
    ASSERT_GT(h->maximum(), 300);
    // A notch is the desktop's lines of a fifth of an inch each.
    const int notch = QApplication::wheelScrollLines() * (20 * view->logicalDpiY() / 100);
    ASSERT_GE(notch, 40);
    turnWheel(Surface(), QPoint(100, 100), -2);
    EXPECT_EQ(v->value(), 2 * notch);
    EXPECT_EQ(h->value(), 0);
    turnWheel(Surface(), QPoint(100, 100), 1);
    EXPECT_EQ(v->value(), notch);

    // With Shift the wheel scrolls sideways.
    turnWheel(Surface(), QPoint(100, 100), -1, Qt::ShiftModifier);
    EXPECT_EQ(h->value(), QApplication::wheelScrollLines() * (20 * view->logicalDpiX() / 100));
    EXPECT_EQ(v->value(), notch);

    // With Ctrl it zooms a level in or out, and the card point under the
    // mouse stays under it (where the scroll range lets it).
    h->setValue(150);
    v->setValue(250);
    const QPoint mouse(220, 160);
    const QPoint card = view->ScreenToCard(mouse);
    turnWheel(Surface(), mouse, 1, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 2.0f);
    EXPECT_LE((view->CardToScreen(card) - mouse).manhattanLength(), 2);
    turnWheel(Surface(), mouse, -1, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 1.5f);
    EXPECT_LE((view->CardToScreen(card) - mouse).manhattanLength(), 2);
    turnWheel(Surface(), mouse, -2, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 0.75f);
}

TEST(PageDecorations, SheetNoteByFoldType)
{
    EXPECT_EQ(PageDecorations::SheetNote(0, 425, 550),
              QStringLiteral("Sheet to use: 8.50 x 11.00\", Fold: Quarter-fold Side-Flip"));
    EXPECT_EQ(PageDecorations::SheetNote(1, 550, 425),
              QStringLiteral("Sheet to use: 8.50 x 11.00\", Fold: Quarter-fold Top-Flip"));
    EXPECT_EQ(PageDecorations::SheetNote(2, 550, 425),
              QStringLiteral("Sheet to use: 4.25 x 11.00\", Fold: Half-fold Side-Flip (2-Sided)"));
    EXPECT_EQ(PageDecorations::SheetNote(4, 600, 400),
              QStringLiteral("Sheet to use: 6.00 x 4.00\", Postcard, No-fold 2-Sided"));
    EXPECT_EQ(PageDecorations::SheetNote(6, 425, 275),
              QStringLiteral("Sheet to use: 5.50 x 8.50\", Fold: NoteCard Top-Flip (2 cards per sheet)"));
}

// A 400 x 520 page at 100 percent with a solid red 40-unit grid: the
// decorations' pixels are worked out by hand from the mapping (400 pixels for
// 500 units across, 520 for 620 down).
class DecorationPixels : public ViewTest
{
protected:
    void SetUpView(bool grid)
    {
        GridSettings g;
        g.displayGrid = grid ? 1 : 0;
        g.gridColor = kGridRed;
        g.gridType = 1;
        g.gridSize = 40;
        g.Save();
        doc.SetSectionSize(400, 520);
        MakeView(1.0f, QSize(600, 600));
        image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
    QImage image;
};

TEST_F(DecorationPixels, DeskPageAndOutline)
{
    SetUpView(false);
    EXPECT_EQ(At(10, 300), kDesk);
    EXPECT_EQ(At(39, 42), kDesk);
    // The outline: columns 40 and 359, rows 42 and 477.
    EXPECT_EQ(At(40, 42), kBlack);
    EXPECT_EQ(At(359, 300), kBlack);
    EXPECT_EQ(At(200, 477), kBlack);
    EXPECT_EQ(At(360, 300), kDesk);
    EXPECT_EQ(At(200, 478), kDesk);
    EXPECT_EQ(At(200, 300), kWhite);
}

TEST_F(DecorationPixels, GridStartsOnTheTopLeftAndStopsBeforeTheFarEdges)
{
    SetUpView(true);
    // Vertical lines at units 90, 130, ... 410 (pixels 72, 104, ... 328);
    // 450 would be the right edge, pixel 360, which stays desk.
    EXPECT_EQ(At(72, 300), kGridRed);
    EXPECT_EQ(At(328, 300), kGridRed);
    EXPECT_EQ(At(73, 300), kWhite);
    EXPECT_EQ(At(360, 300), kDesk);
    // Horizontal lines at units 90 (pixel 75) ... 530 (pixel 445); 570
    // (pixel 478) is not drawn.
    EXPECT_EQ(At(200, 75), kGridRed);
    EXPECT_EQ(At(200, 445), kGridRed);
    EXPECT_EQ(At(201, 478), kDesk);
    // The lines run on the page's own edges from the first one: the top
    // row of the page under the outline is black, the grid is under it.
    int redColumns = 0;
    for (int x = 41; x < 359; ++x)
        redColumns += At(x, 300) == kGridRed ? 1 : 0;
    EXPECT_EQ(redColumns, 9); // 90 .. 410
}

TEST_F(DecorationPixels, DottedInnerBorderAndTheSheetNote)
{
    SetUpView(false);
    // 35 units inside the page: column 68, row 71, column 331, row 448.
    int grey = 0, white = 0;
    for (int y = 100; y < 200; ++y) {
        grey += At(68, y) == 0xFFC0C0C0 ? 1 : 0;
        white += At(68, y) == kWhite ? 1 : 0;
    }
    EXPECT_GT(grey, 20);
    EXPECT_GT(white, 20); // dotted, not solid
    EXPECT_EQ(At(69, 150), kWhite);
    bool noteInk = false;
    for (int y = 4; y < 25; ++y) {
        for (int x = 4; x < 400; ++x)
            noteInk |= qGray(At(x, y)) < 100;
    }
    EXPECT_TRUE(noteInk);
}

// The note-card folds' note is longer than its place: it shows whole, from
// its first letter on, instead of cut at both ends.
TEST_F(DecorationPixels, ALongSheetNoteShowsWhole)
{
    doc.SetFoldType(5);
    SetUpView(false);
    const QString note = PageDecorations::SheetNote(5, 400, 520);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    const int advance = QFontMetrics(font).horizontalAdvance(note);
    ASSERT_GT(advance, 495); // longer than the place it used to be cut to
    // The note is drawn in the decorations' own frame, scaled onto the view.
    const double across = advance * view->Mapping().DecorationTransform().m11();
    int first = image.width(), last = -1;
    for (int y = 4; y < 25; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(At(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    EXPECT_GE(first, 4);
    EXPECT_GE(last - first, across - 8);
}

// The frame is drawn in strips side by side; the dotted inner border still
// runs on evenly from the frame's top to its bottom, whatever strip it crosses.
TEST_F(ViewTest, DottedLinesRunEvenlyDownTheWholeFrame)
{
    MakeView(3.0f, QSize(600, 600));
    const QImage frame = view->RenderFrame();
    const int column = Px(QPoint(50 + 35, 0)).x(); // the border's left side
    const int below = Px(QPoint(0, 50 + 36)).y();  // the border's top side
    QList<int> dots;
    for (int y = below; y < frame.height(); ++y)
        if (frame.pixel(column, y) == 0xFFC0C0C0)
            dots.append(y);
    ASSERT_GT(dots.size(), 100);
    EXPECT_GT(dots.last() - dots.first(), (frame.height() - below) * 9 / 10);
    for (qsizetype i = 1; i < dots.size(); ++i)
        ASSERT_EQ(dots[i] - dots[i - 1], dots[1] - dots[0]) << "at row " << dots[i];
}

TEST_F(ViewTest, BackgroundColourIsDrawnOpaque)
{
    doc.m_background[0] = 0x40FF0000;
    MakeView(1.0f, QSize(600, 600));
    const QImage frame = view->RenderFrame();
    EXPECT_EQ(frame.pixel(200, 300), 0xFFFF0000);
}

TEST_F(ViewTest, DecorationsComeAgainAfterABackgroundPictureOfAnySection)
{
    MakeView(1.0f, QSize(600, 600));
    auto cover = Add<CRectangle>(CardRect(40, 40, 480, 610));
    cover->m_fillColor = 0xFF0000FF;
    cover->m_lineWidth = 0;
    const QPoint outline = Px(QPoint(50, 300)); // the page's left edge
    EXPECT_EQ(view->RenderFrame().pixel(outline), 0xFF0000FF);

    auto background = std::make_shared<CBkgImage>(QImage(4, 4, QImage::Format_ARGB32), 10, 10);
    background->m_section = 2;
    doc.AddElement(background);
    EXPECT_EQ(view->RenderFrame().pixel(outline), kBlack);
}

TEST_F(ViewTest, HandlesBlackAndRedWhenLocked)
{
    MakeView(1.5f);
    auto r = Add<CRectangle>(CardRect(100, 100, 200, 200));
    auto locked = Add<CRectangle>(CardRect(300, 100, 400, 200));
    locked->m_locked = 1;
    Select({r, locked});
    const QImage frame = view->RenderFrame();
    // The top-left handle lies just outside the corner.
    const QPoint a = Px(QPoint(100, 100)) - QPoint(2, 2);
    const QPoint b = Px(QPoint(300, 100)) - QPoint(2, 2);
    EXPECT_EQ(frame.pixel(a), kBlack);
    EXPECT_EQ(frame.pixel(b), 0xFFFF0000);
    EXPECT_EQ(frame.pixel(a - QPoint(6, 6)), kWhite);
}
