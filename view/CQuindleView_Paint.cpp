// The paint cycle: the whole client area is drawn into one off-screen image
// in named passes, then copied to the screen in one block.
#include "document/CQuindleDoc.h"
#include "elements/FrameStrip.h"
#include "export/SectionDrawing.h"
#include "platform/CommandGuard.h"
#include "view/CQuindleView.h"
#include "view/FrameStrips.h"
#include "view/PageDecorations.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"

#include <QPaintEvent>
#include <QPainter>
#include <stdexcept>

void CQuindleView::DrawDecorations(QPainter& painter, const ViewMapping& mapping)
{
    PageDecorations::Options options;
    options.grid = m_grid;
    options.innerBorder = m_innerBorder;
    options.foldType = m_doc.FoldType();
    painter.save();
    painter.resetTransform();
    PageDecorations::Draw(painter, mapping, options);
    painter.restore();
}

void CQuindleView::DrawPage(QPainter& painter, FrameStrip* strip, const ViewMapping& mapping,
                            const QList<ElementPtr>& elements)
{
    // In a strip, `painter` works in the strip's own pixels: the mapping
    // scrolled on by the strip's top. The decorations' dotted lines are laid
    // out on the whole frame.
    const int top = strip ? strip->Top() : 0;
    const ViewMapping here(mapping.SectionWidth(), mapping.SectionHeight(), mapping.Zoom(),
                           mapping.Scroll() + QPoint(0, top), mapping.ScreenDpi());
    auto decorate = [&] { DrawDecorations(strip ? strip->Whole() : painter, mapping); };

    // The desk.
    painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()),
                     QColor::fromRgb(kDeskColor));

    // The page in the section's colour; the colour's alpha does not count.
    const PixelRect page = here.CardToScreen(m_doc.PageRect());
    const QRgb background = m_doc.m_background[m_doc.m_currentSection - 1];
    painter.fillRect(QRect(page.left, page.top, page.Width(), page.Height()),
                     QColor::fromRgb(qRed(background), qGreen(background), qBlue(background)));

    decorate();

    // The elements of the section in the card's order. A background picture
    // covers the decorations, so they come again after it.
    SectionDrawing::Options options;
    options.afterEach = [&](const CElement& e) {
        if (e.m_kind == Kind::Background)
            decorate();
    };
    painter.save();
    painter.setTransform(here.CardTransform());
    SectionDrawing::DrawSection(painter, elements, m_doc.m_currentSection, Placement(), options);
    painter.restore();
}

void CQuindleView::DrawOverlays(QPainter& painter, const ViewMapping& mapping)
{
    m_tracker.Draw(painter, mapping);

    if (m_drawing) {
        painter.save();
        painter.setTransform(mapping.CardTransform());
        m_drawing->Draw(painter);
        painter.restore();
    }

    if (m_gesture)
        m_gesture->PaintOverlay(painter);
}

QImage CQuindleView::RenderFrame()
{
    RefreshScrollOrigin();
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    // Two images take turns: the frame is drawn into the one not shown, and
    // a frame that fails half-way is dropped for the last good one.
    if (m_backFrame.size() != size || !m_backFrame.isDetached())
        m_backFrame = QImage(size, QImage::Format_RGB32);
    const ViewMapping mapping = Mapping();
    const bool drawn = RunSilently([&] {
        m_doc.PrepareForDrawing();
        if (m_drawing)
            m_drawing->PrepareForDrawing();
        // Strips read the list side by side: one copy, never detached.
        const QList<ElementPtr> elements = m_doc.Elements();
        const PixelRect page = mapping.CardToScreen(m_doc.PageRect());
        const QList<int> strips =
            FrameStrips::Boundaries(size.height(), page.top, page.bottom, FrameStrips::Threads());
        const bool complete =
            FrameStrips::Draw(m_backFrame, strips, [&](QPainter& painter, FrameStrip* strip) {
                DrawPage(painter, strip, mapping, elements);
            });
        if (!complete)
            throw std::runtime_error("a strip of the frame was not drawn");
        QPainter painter(&m_backFrame);
        DrawOverlays(painter, mapping);
    });
    if (drawn)
        std::swap(m_frame, m_backFrame);
    return m_frame;
}

void CQuindleView::paintEvent(QPaintEvent*)
{
    const QImage frame = RenderFrame();
    if (!frame.isNull()) {
        QPainter painter(viewport());
        painter.drawImage(0, 0, frame);
    }
    SetStatus(ViewHost::kPaneZoom, ViewZoom::StatusText(m_zoom));
}
