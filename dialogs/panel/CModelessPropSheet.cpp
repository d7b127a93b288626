#include "dialogs/panel/CModelessPropSheet.h"

#include "dialogs/panel/CFontPage.h"
#include "dialogs/panel/CPropBlank.h"
#include "dialogs/panel/CPropImgEdit.h"
#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "dialogs/panel/CPropText.h"
#include "view/contracts/ViewMessageTarget.h"

#include <QDockWidget>
#include <QScrollArea>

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
         std::initializer_list<QWidget*>{m_blank, m_image, m_line, m_shape, m_general, m_text, m_font}) {
        auto* area = new QScrollArea(this);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(page);
        area->hide();
    }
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

ViewMessageTarget* CModelessPropSheet::ActiveView() const
{
    return m_findView ? m_findView() : nullptr;
}

int CModelessPropSheet::SendToActiveView(int message, quintptr wParam, const void* lParam)
{
    ViewMessageTarget* view = ActiveView();
    return view ? view->SendViewMessage(message, wParam, lParam) : 0;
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

void CModelessPropSheet::ShowElement(const ElementPtr& element, bool forceOpen)
{
    const LoadingScope loading(*this);
    SetPagesForKind(element ? element->m_kind : Kind::Unknown);
    m_element = element;
    if (forceOpen)
        ShowPanel();
    if (element)
        Load(*element);
}

void CModelessPropSheet::ReloadElement(const ElementPtr& element)
{
    // A command that leaves nothing selected (a verse added, for one) takes
    // the pages of what was selected before away with it.
    if (!element) {
        if (m_shown != QList<QWidget*>{m_blank})
            ShowElement(nullptr, false);
        return;
    }
    // An element the pages do not show yet gets its own pages first.
    if (m_element.lock() != element) {
        ShowElement(element, false);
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
