#include "dialogs/panel/CModelessPropSheet.h"

#include "dialogs/panel/CFontPage.h"
#include "dialogs/panel/CPropBlank.h"
#include "dialogs/panel/CPropImgEdit.h"
#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "dialogs/panel/CPropText.h"
#include <QDockWidget>
#include <QScrollArea>
#include <QTabBar>

namespace {

// The scroll area that is a page's tab. A page that goes off the screen
// while it holds the keyboard (its tab switched away, or its set replaced)
// hands the keyboard to the sheet's tabs. Qt would pass it on along the
// window's focus chain, into a widget of whichever card window comes next,
// and that card window would come forward.
class PageArea : public QScrollArea
{
public:
    PageArea(QWidget* page, QTabWidget* sheet) : QScrollArea(sheet), m_sheet(sheet)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(page);
        hide();
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (isHidden()) {
            m_sheet->tabBar()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return QScrollArea::focusNextPrevChild(next);
    }

private:
    QTabWidget* m_sheet;
};

} // namespace

CModelessPropSheet::CModelessPropSheet(QWidget* parent, int initialKind)
    : QTabWidget(parent), m_blank(new CPropBlank), m_image(new CPropImgEdit), m_line(new CPropLine),
      m_shape(new CPropShape), m_general(new CPropShapeGeneral), m_text(new CPropText), m_font(new CFontPage)
{
    setObjectName(QStringLiteral("propertySheet"));
    setUsesScrollButtons(true);
    for (PanelPage* page :
         std::initializer_list<PanelPage*>{m_image, m_line, m_shape, m_general, m_text, m_font})
        page->SetSheet(this);
    // The pages live in scroll areas of their own, so a short panel still
    // reaches every control. The sheet owns the areas while they are off
    // the tabs.
    for (QWidget* page :
         std::initializer_list<QWidget*>{m_blank, m_image, m_line, m_shape, m_general, m_text, m_font})
        new PageArea(page, this);
    SetPagesForKind(initialKind);
}

CModelessPropSheet::~CModelessPropSheet()
{
    // Nothing is applied while the pages go, and they no longer reach back.
    ++m_loading;
    for (PanelPage* page :
         std::initializer_list<PanelPage*>{m_image, m_line, m_shape, m_general, m_text, m_font})
        page->SetSheet(nullptr);
}

void CModelessPropSheet::Bind(ViewMessageTarget* view, QObject* viewObject)
{
    if (view == BoundView() && viewObject == m_viewObject)
        return;
    m_view = view;
    m_viewObject = viewObject;
    // The pages still show the card that went: they write nothing from now
    // on, and show the new card's selection next.
    m_element.reset();
    QMetaObject::invokeMethod(this, &CModelessPropSheet::ShowBoundSelection, Qt::QueuedConnection);
}

ViewMessageTarget* CModelessPropSheet::BoundView() const
{
    return m_viewObject ? m_view : nullptr;
}

void CModelessPropSheet::ShowBoundSelection()
{
    ViewMessageTarget* view = BoundView();
    Show(view ? view->SelectedElement() : nullptr, false);
}

int CModelessPropSheet::SendViewMessage(const ViewMessage::Message& message)
{
    ViewMessageTarget* view = BoundView();
    if (!view)
        return 0;
    // The pages write only into the element they were filled from.
    const ElementPtr shown = m_element.lock();
    if (!shown || shown != view->SelectedElement()) {
        qWarning("Properties panel: a change for an element no longer selected was not applied");
        QMetaObject::invokeMethod(this, &CModelessPropSheet::ShowBoundSelection, Qt::QueuedConnection);
        return 0;
    }
    return view->SendViewMessage(message);
}

ElementPtr CModelessPropSheet::SelectedElement() const
{
    ViewMessageTarget* view = BoundView();
    return view ? view->SelectedElement() : nullptr;
}

QRgb CModelessPropSheet::SectionBackground() const
{
    ViewMessageTarget* view = BoundView();
    return view ? view->SectionBackground() : 0xFFFFFFFF;
}

bool CModelessPropSheet::HoldsPage(const QWidget* page) const
{
    return m_shown.contains(const_cast<QWidget*>(page));
}

void CModelessPropSheet::AddPage(QWidget* page, const QString& title)
{
    // The scroll area around the page is its tab.
    QWidget* area = page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr;
    addTab(area ? area : page, title);
    m_shown.append(page);
}

void CModelessPropSheet::SetPagesForKind(int kind)
{
    const LoadingScope loading(*this);
    while (count() > 0) {
        QWidget* tab = widget(0);
        removeTab(0);
        tab->hide();
    }
    m_shown.clear();
    switch (kind) {
    case Kind::Unknown:
        AddPage(m_blank, CPropBlank::Title());
        break;
    case Kind::Line:
        AddPage(m_line, CPropLine::Title());
        break;
    case Kind::Text:
        AddPage(m_text, CPropText::Title());
        AddPage(m_font, CFontPage::Title());
        break;
    case Kind::Picture:
        AddPage(m_image, CPropImgEdit::Title());
        m_image->Open();
        AddPage(m_shape, CPropShape::Title());
        AddPage(m_general, CPropShapeGeneral::Title());
        break;
    default:
        // Shapes, curves and freehand lines.
        AddPage(m_shape, CPropShape::Title());
        AddPage(m_general, CPropShapeGeneral::Title());
        break;
    }
    setCurrentIndex(0);
    // The pages come back as they were last filled.
    RefreshShownPages();
}

void CModelessPropSheet::RefreshShownPages()
{
    const LoadingScope loading(*this);
    for (QWidget* page : m_shown) {
        if (auto* p = qobject_cast<PanelPage*>(page))
            p->Fill();
    }
}

void CModelessPropSheet::ShowElement(const ViewMessageTarget& from, const ElementPtr& element, bool forceOpen)
{
    if (&from == BoundView())
        Show(element, forceOpen);
}

void CModelessPropSheet::Show(const ElementPtr& element, bool forceOpen)
{
    const LoadingScope loading(*this);
    SetPagesForKind(element ? element->m_kind : Kind::Unknown);
    m_element = element;
    if (forceOpen)
        ShowPanel();
    if (element)
        Load(*element);
}

void CModelessPropSheet::ReloadElement(const ViewMessageTarget& from, const ElementPtr& element)
{
    if (&from != BoundView())
        return;
    // A command that leaves nothing selected (a verse added, for one) takes
    // the pages of what was selected before away with it.
    if (!element) {
        if (m_shown != QList<QWidget*>{m_blank})
            Show(nullptr, false);
        return;
    }
    // An element the pages do not show yet gets its own pages first.
    if (m_element.lock() != element) {
        Show(element, false);
        return;
    }
    Load(*element);
}

void CModelessPropSheet::Load(const CElement& element)
{
    switch (element.m_kind) {
    case Kind::Unknown:
        return;
    case Kind::Line:
        LoadLineProperties(element);
        return;
    case Kind::Text:
        LoadTextProperties(element);
        return;
    default:
        LoadShapeProperties(element);
        return;
    }
}

void CModelessPropSheet::ShowPanel()
{
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    if (dock && dock->isHidden()) {
        dock->show();
        dock->raise();
    }
}
