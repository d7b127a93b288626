// The paint cycle: the whole client area is drawn into one off-screen image
// in named passes, then copied to the screen in one block.
#include "document/CQuindleDoc.h"
#include "platform/CommandGuard.h"
#include "view/CQuindleView.h"
#include "view/PageDecorations.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"

#include <QPaintEvent>
#include <QPainter>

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

void CQuindleView::DrawFrame(QPainter& painter, const ViewMapping& mapping)
{
    // The desk.
    painter.fillRect(QRect(QPoint(0, 0), viewport()->size()), QColor::fromRgb(kDeskColor));

    // The page in the section's colour; the colour's alpha does not count.
    const PixelRect page = mapping.CardToScreen(m_doc.PageRect());
    const QRgb background = m_doc.m_background[m_doc.m_currentSection - 1];
    painter.fillRect(QRect(page.left, page.top, page.Width(), page.Height()),
                     QColor::fromRgb(qRed(background), qGreen(background), qBlue(background)));

    DrawDecorations(painter, mapping);

    // The elements of the section in the card's order. A background picture
    // covers the decorations, so they come again after it.
    for (const ElementPtr& e : m_doc.m_elements) {
        if (e->m_section == m_doc.m_currentSection) {
            painter.save();
            painter.setTransform(mapping.CardTransform());
            e->Draw(painter);
            painter.restore();
        }
        if (e->m_kind == Kind::Background)
            DrawDecorations(painter, mapping);
    }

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
        QPainter painter(&m_backFrame);
        DrawFrame(painter, mapping);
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
