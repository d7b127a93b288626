// The mapping, the zoom levels and what a paint puts on the screen.
#include "ViewTestSupport.h"

#include "tests/common/TestSupport.h"
#include "elements/CBkgImage.h"
#include "elements/CCircle.h"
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

// The bounds of the pixels of `image` inside `area` that `picked` takes.
QRect pixelsWhere(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& picked)
{
    QRect found;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (picked(image.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 100;
}

} // namespace

TEST(ViewMapping, OneScaleBothWaysAndAnInchAnInchOfTheScreenAt100Percent)
{
    const ViewMapping m(425, 550, 1.0f, QPoint(), 96);
    EXPECT_EQ(m.PageExtent(), QSize(525, 650));
    EXPECT_EQ(m.CardToScreen(QPoint(50, 50)), QPoint(48, 48));
    // An inch, across and down, is the screen's 96 dots.
    EXPECT_EQ(m.CardToScreen(QPoint(150, 250)), QPoint(144, 240));
    EXPECT_EQ(ViewMapping(425, 550, 1.0f, QPoint(), 144).CardToPixels(100), 144);
    // A circle's square box stays square at every zoom, a fitted one too,
    // and a 6 x 8 inch section shows 4 high for 3 wide, as it prints.
    for (float zoom : {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 0.834f}) {
        const ViewMapping z(600, 800, zoom, QPoint(), 96);
        const PixelRect circle = z.CardToScreen(CardRect(100, 100, 400, 400));
        EXPECT_EQ(circle.Width(), circle.Height()) << zoom;
        const PixelRect page = z.CardToScreen(CardRect(50, 50, 650, 850));
        EXPECT_NEAR(double(page.Height()) / page.Width(), 4.0 / 3.0, 0.01) << zoom;
    }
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

TEST(ViewMapping, FitThePageOrItsWidthToTheWindow)
{
    // A quarter-fold section (525 x 650 units with its margins) in a window
    // of 800 x 600 pixels at 96 dots per inch: the height decides the page.
    EXPECT_NEAR(ViewMapping::FitPage(QSize(425, 550), QSize(800, 600), 96), 600.0 / (650 * 0.96), 1e-4);
    EXPECT_NEAR(ViewMapping::FitWidth(QSize(425, 550), QSize(800, 600), 96), 800.0 / (525 * 0.96), 1e-4);
    // Never beyond the zoom levels.
    EXPECT_EQ(ViewMapping::FitPage(QSize(425, 550), QSize(8000, 8000), 96), 3.0f);
    EXPECT_EQ(ViewMapping::FitPage(QSize(2500, 2500), QSize(100, 100), 96), 0.25f);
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
                          // a fitted zoom between the levels goes to the next one
                          {0.6f, 0.75f, 0.5f},
                          {0.834f, 1.0f, 0.75f},
                          {5.0f, 3.0f, 3.0f},
                          {0.1f, 0.25f, 0.25f}};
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

TEST_F(ViewTest, ACardOpensFittedToTheWindowAndAtTheZoomItWasLeftAt)
{
    for (int fold = 0; fold <= 6; ++fold) {
        CQuindleDoc card;
        card.SetFoldType(fold);
        CQuindleView v(card);
        v.SetHost(&host);
        v.resize(600, 600);
        v.show();
        // The whole page with its margins shows, as large as it fits.
        const float expected = ViewMapping::FitPage(QSize(card.SectionWidth(), card.SectionHeight()),
                                                    v.viewport()->size(), v.logicalDpiX());
        EXPECT_EQ(v.Zoom(), expected) << fold;
        const PixelRect page = v.Mapping().CardToScreen(CardRect(0, 0, card.PageExtentWidth(), card.PageExtentHeight()));
        EXPECT_LE(page.right, v.viewport()->width()) << fold;
        EXPECT_LE(page.bottom, v.viewport()->height()) << fold;
        EXPECT_GE(std::max(page.right, page.bottom) + 2, std::min(v.viewport()->width(), v.viewport()->height()))
            << fold;
        EXPECT_EQ(host.panes[ViewHost::kPaneZoom], ViewZoom::StatusText(expected));
    }

    // Fitted, the zoom follows the window; a chosen zoom is kept for the
    // card and comes back when it opens again.
    const QString path = TestSupport::FreshFolder(QStringLiteral("kept-zoom")) + QStringLiteral("/card.mrtc");
    doc.SetPathName(path);
    MakeView(1.5f, QSize(600, 600));
    view.reset();
    MakeViewAsIs(QSize(600, 600));
    EXPECT_EQ(view->Zoom(), 1.5f);
    Run(Cmd::ZoomFitWidth);
    const float wide = view->Zoom();
    view->resize(800, 600);
    EXPECT_GT(view->Zoom(), wide);
    view.reset();
    MakeViewAsIs(QSize(800, 600));
    EXPECT_EQ(view->Zoom(), ViewMapping::FitWidth(QSize(doc.SectionWidth(), doc.SectionHeight()),
                                                  view->viewport()->size(), view->logicalDpiX()));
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
    // At 96 dots per inch and 100 percent the page (50, 50)-(450, 570)
    // covers pixels 48 to 431 across and 48 to 546 down.
    ASSERT_EQ(view->logicalDpiX(), 96);
    EXPECT_EQ(At(10, 300), kDesk);
    EXPECT_EQ(At(47, 48), kDesk);
    EXPECT_EQ(At(48, 48), kBlack);
    EXPECT_EQ(At(431, 300), kBlack);
    EXPECT_EQ(At(200, 546), kBlack);
    EXPECT_EQ(At(432, 300), kDesk);
    EXPECT_EQ(At(200, 547), kDesk);
    EXPECT_EQ(At(200, 300), kWhite);
}

TEST_F(DecorationPixels, GridStartsOnTheTopLeftAndStopsBeforeTheFarEdges)
{
    SetUpView(true);
    // Vertical lines at units 90, 130, ... 410 (pixels 86 ... 394); 450
    // would be the right edge, pixel 432, which stays desk.
    EXPECT_EQ(At(86, 300), kGridRed);
    EXPECT_EQ(At(394, 300), kGridRed);
    EXPECT_EQ(At(87, 300), kWhite);
    EXPECT_EQ(At(432, 300), kDesk);
    // Horizontal lines at units 90 (pixel 86) ... 530 (pixel 509); 570
    // (pixel 547) is not drawn.
    EXPECT_EQ(At(200, 86), kGridRed);
    EXPECT_EQ(At(200, 509), kGridRed);
    EXPECT_EQ(At(201, 547), kDesk);
    // The lines run on the page's own edges from the first one: the top
    // row of the page under the outline is black, the grid is under it.
    int redColumns = 0;
    for (int x = 49; x < 431; ++x)
        redColumns += At(x, 300) == kGridRed ? 1 : 0;
    EXPECT_EQ(redColumns, 9); // 90 .. 410
}

TEST_F(DecorationPixels, DottedInnerBorderAndTheSheetNote)
{
    SetUpView(false);
    // 35 units inside the page: unit 85, column 82.
    int grey = 0, white = 0;
    for (int y = 100; y < 200; ++y) {
        grey += At(82, y) == 0xFFC0C0C0 ? 1 : 0;
        white += At(82, y) == kWhite ? 1 : 0;
    }
    EXPECT_GT(grey, 20);
    EXPECT_GT(white, 20); // dotted, not solid
    EXPECT_EQ(At(83, 150), kWhite);
    EXPECT_FALSE(pixelsWhere(image, QRect(4, 4, 396, 21), isInk).isEmpty()); // the note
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
    const QRect ink = pixelsWhere(image, QRect(0, 4, image.width(), 21), isInk);
    EXPECT_GE(ink.left(), 4);
    EXPECT_GE(ink.width(), advance - 8);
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

// A circle drawn on the card is round on the screen at every zoom, and at
// 100 percent an inch of it is an inch of the screen.
TEST_F(ViewTest, ACircleIsRoundOnTheScreenAtEveryZoom)
{
    auto circle = Add<CCircle>(CardRect(100, 100, 250, 250)); // an inch and a half
    circle->m_fillColor = 0xFFFF0000;
    circle->m_lineWidth = 0;
    for (float zoom : {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(zoom);
        MakeView(zoom, QSize(1000, 1000));
        const QImage frame = view->RenderFrame();
        const QRect red = pixelsWhere(frame, frame.rect(), [](QRgb p) { return p == 0xFFFF0000; });
        ASSERT_FALSE(red.isEmpty());
        EXPECT_LE(std::abs(red.width() - red.height()), 1);
        EXPECT_NEAR(red.width(), 1.5 * view->logicalDpiX() * zoom, 2.0);
        view.reset();
    }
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
