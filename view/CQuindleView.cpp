#include "view/CQuindleView.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "platform/Settings.h"
#include "view/CEditText.h"
#include "view/CRulerView.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"
#include "view/contracts/PropertiesSink.h"

#include <QScrollBar>
#include <cmath>

CQuindleView::CQuindleView(CQuindleDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_tracker(doc), m_zoom(ViewZoom::kFirst),
      m_grid(GridSettings::Load())
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::ArrowCursor);
    // Picture files from a file manager; the viewport is what they land on.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    connect(&m_doc, &CQuindleDoc::viewsUpdateRequested, this, &CQuindleView::OnDocumentUpdate);
    RefreshScrollOrigin();
}

CQuindleView::~CQuindleView()
{
    // An editor still open would report its text to a view half gone.
    if (m_editor) {
        disconnect(m_editor, nullptr, this, nullptr);
        delete m_editor.data();
    }
}

void CQuindleView::SetRulers(CRulerView* horizontal, CRulerView* vertical)
{
    m_hRuler = horizontal;
    m_vRuler = vertical;
    UpdateRulers();
}

void CQuindleView::UpdateRulers()
{
    const ViewMapping mapping = Mapping();
    for (CRulerView* r : {m_hRuler.data(), m_vRuler.data()}) {
        if (r)
            r->SetMapping(mapping);
    }
}

ViewMapping CQuindleView::Mapping() const
{
    return ViewMapping(m_doc.SectionWidth(), m_doc.SectionHeight(), m_zoom,
                       QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), logicalDpiX());
}

void CQuindleView::SetCurrentSection(int section)
{
    if (section < 1 || section > CQuindleDoc::kSectionCount)
        return;
    m_doc.m_currentSection = section;
    m_doc.ClearSelection();
    ShowInPanel(nullptr, false);
    viewport()->update();
    RefreshCommands();
}

// --- zoom and scrolling

void CQuindleView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // A card opens at the zoom it was left at, else fitted to the window.
    const float kept = Settings::CardZoom(m_doc.PathName()).value_or(Settings::kZoomFitPage);
    m_fit = kept == Settings::kZoomFitPage    ? Fit::Page
            : kept == Settings::kZoomFitWidth ? Fit::Width
                                              : Fit::None;
    m_zoom = m_fit == Fit::None ? kept : FittedZoom();
    UpdateScrollExtents(true);
    UpdateRulers();
    SetStatus(ViewHost::kPaneZoom, ViewZoom::StatusText(m_zoom));
}

void CQuindleView::SetZoomLevel(float zoom)
{
    m_fit = Fit::None;
    ApplyZoom(zoom);
    RememberZoom();
}

void CQuindleView::FitTo(Fit fit)
{
    m_fit = fit;
    ApplyZoom(FittedZoom());
    RememberZoom();
}

float CQuindleView::FittedZoom() const
{
    const QSize section(m_doc.SectionWidth(), m_doc.SectionHeight());
    return m_fit == Fit::Width ? ViewMapping::FitWidth(section, viewport()->size(), logicalDpiX())
                               : ViewMapping::FitPage(section, viewport()->size(), logicalDpiX());
}

void CQuindleView::RememberZoom() const
{
    Settings::SetCardZoom(m_doc.PathName(), m_fit == Fit::Page    ? Settings::kZoomFitPage
                                            : m_fit == Fit::Width ? Settings::kZoomFitWidth
                                                                  : m_zoom);
}

void CQuindleView::ApplyZoom(float zoom)
{
    // The editor was laid over the old size of its text: typing ends.
    if (m_editor)
        setFocus(Qt::OtherFocusReason);
    m_zoom = zoom;
    SetStatus(ViewHost::kPaneZoom, ViewZoom::StatusText(m_zoom));
    UpdateScrollExtents(false);
    UpdateRulers();
    viewport()->update();
    RefreshCommands();
}

void CQuindleView::UpdateScrollExtents(bool firstShow)
{
    const int pw = m_doc.PageExtentWidth();
    const int ph = m_doc.PageExtentHeight();
    QSize extent;
    if (firstShow) {
        // The page and a margin of 200 units at the zoom.
        extent = QSize(int(float(m_doc.SectionWidth() + 200) * m_zoom),
                       int(float(m_doc.SectionHeight() + 200) * m_zoom));
    } else {
        const float r = float(pw) / float(ph);
        if (r > 1.0f) {
            extent = QSize(int((float(pw) + r * 130.0f) * m_zoom), int((float(ph) + 130.0f) * m_zoom));
        } else {
            extent = QSize(int((float(pw) + 130.0f) * m_zoom * 1.2f),
                           int((float(ph) + 130.0f / r) * m_zoom * 1.2f));
        }
    }
    m_extentSection = QSize(m_doc.SectionWidth(), m_doc.SectionHeight());
    ApplyScrollExtent(extent);
}

// The extents and steps count in hundredths of an inch of the screen.
void CQuindleView::ApplyScrollExtent(QSize extentHundredths)
{
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    m_scrollExtent = QSize(extentHundredths.width() * dpiX / 100, extentHundredths.height() * dpiY / 100);
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_scrollExtent.width() - client.width()));
    v->setRange(0, std::max(0, m_scrollExtent.height() - client.height()));
    h->setPageStep(std::max(1, 20 * dpiX / 100));
    v->setPageStep(std::max(1, 20 * dpiY / 100));
    h->setSingleStep(std::max(1, 5 * dpiX / 100));
    v->setSingleStep(std::max(1, 5 * dpiY / 100));
    RefreshScrollOrigin();
}

void CQuindleView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_shown && m_fit != Fit::None && FittedZoom() != m_zoom) {
        ApplyZoom(FittedZoom());
        return;
    }
    if (!m_scrollExtent.isEmpty()) {
        const QSize client = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, m_scrollExtent.width() - client.width()));
        verticalScrollBar()->setRange(0, std::max(0, m_scrollExtent.height() - client.height()));
    }
}

void CQuindleView::scrollContentsBy(int dx, int dy)
{
    RefreshScrollOrigin();
    if (m_editor)
        m_editor->move(m_editor->pos() + QPoint(dx, dy));
    viewport()->update();
}

void CQuindleView::RefreshScrollOrigin()
{
    m_scrollOrigin = Mapping().ScreenToCard(QPoint(0, 0));
    UpdateRulers();
}

// --- the card and the window around the view

void CQuindleView::OnDocumentUpdate()
{
    // A new layout changes the page's size: the scroll range follows it.
    if (m_shown && m_extentSection != QSize(m_doc.SectionWidth(), m_doc.SectionHeight()))
        UpdateScrollExtents(false);
    // The panel follows every change of the element it shows (a nudge, a
    // drag, a turn, an alignment command), so that an Apply never writes old
    // values back, and every change of the selection a command makes (a
    // verse added leaves nothing selected). Not its own writes: it shows those already, and a field
    // being typed into must not be rewritten under the user's fingers.
    if (!m_panelWriting)
        ReloadPanel();
    // The size shown is the selected element's as it is now.
    ShowSelectedSize();
    viewport()->update();
}

void CQuindleView::SetStatus(int pane, const QString& text)
{
    if (m_host)
        m_host->SetStatusPaneText(pane, text);
}

void CQuindleView::ShowInPanel(const ElementPtr& element, bool forceOpen)
{
    if (m_host) {
        if (PropertiesSink* panel = m_host->PropertiesPanel())
            panel->ShowElement(*this, element, forceOpen);
    }
    // The panel hands the keyboard back to the page.
    if (isVisible() && !m_editor)
        setFocus(Qt::OtherFocusReason);
}

void CQuindleView::ReloadPanel()
{
    if (!m_host)
        return;
    if (PropertiesSink* panel = m_host->PropertiesPanel())
        panel->ReloadElement(*this, SelectedElement());
}

void CQuindleView::RefreshCommands()
{
    if (m_host)
        m_host->RefreshCommandStates();
}

void CQuindleView::ToggleGrid()
{
    m_grid.displayGrid = m_grid.displayGrid != 0 ? 0 : 1;
    viewport()->update();
}

void CQuindleView::SetPageDecorations(const GridSettings& grid, bool innerBorder)
{
    m_grid = grid;
    m_innerBorder = innerBorder;
    viewport()->update();
    RefreshCommands();
}

CommandTarget& CQuindleView::DocumentTarget()
{
    return m_doc;
}
