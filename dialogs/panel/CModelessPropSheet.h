#pragma once

#include "elements/ElementKind.h"
#include "view/contracts/PropertiesSink.h"
#include "view/contracts/ViewMessageTarget.h"

#include <QList>
#include <QPointer>
#include <QTabWidget>
#include <memory>

class CFontPage;
class CPropBlank;
class CPropImgEdit;
class CPropLine;
class CPropShape;
class CPropShapeGeneral;
class CPropText;
class PanelPage;

// The properties panel's sheet: the pages of the selected element's kind
// on tabs, each filled from the element and writing every change back into
// it through the active design view. It owns one of every page for as long
// as it lives; the pages of other kinds keep their values while they are
// not shown.
//
// The sheet works for one design view at a time, the active card window's
// (BindView). Its messages reach that view only, and only while the pages
// show the element the view would write them into: pages filled from
// another card, or from an element no longer selected, write nothing. To
// the picture tools it stands for the view (a ViewMessageTarget that passes
// the messages on under the same rule).
class CModelessPropSheet : public QTabWidget, public PropertiesSink, public ViewMessageTarget
{
    Q_OBJECT

public:
    explicit CModelessPropSheet(QWidget* parent = nullptr, int initialKind = Kind::Unknown);
    ~CModelessPropSheet() override;

    // Binds the sheet to the design view of the active card window (none
    // while no card is open). From now on only that view is written to and
    // listened to; the pages show its selection once the event loop runs
    // (a binding may come from inside a tab switch of this very sheet, which
    // must finish before the tabs change).
    template <class View> void BindView(View* view) { Bind(view, view); }
    // The view bound, while it lives.
    ViewMessageTarget* BoundView() const;

    // --- the view as the pages and the picture tools see it
    int SendViewMessage(const ViewMessage::Message& message) override;
    ElementPtr SelectedElement() const override;
    QRgb SectionBackground() const override;

    // Shows the pages of `kind` (99: nothing selected), the first one current.
    void SetPagesForKind(int kind);
    // The pages on the tabs now, in tab order.
    QList<QWidget*> ShownPages() const { return m_shown; }
    bool HoldsPage(const QWidget* page) const;
    // True while the sheet fills its pages from an element: the pages'
    // controls change, but nothing is applied.
    bool IsLoading() const { return m_loading > 0; }

    // Element to pages, and pages to element.
    void LoadShapeProperties(const CElement& element);
    void ApplyShapeProperties(CElement& element, bool sliderReleased) override;
    void LoadLineProperties(const CElement& element);
    void ApplyLineProperties(CElement& element) override;
    void LoadTextProperties(const CElement& element);
    void ApplyTextProperties(CElement& element) override;

    // --- what the design view asks of the panel
    void ShowElement(const ViewMessageTarget& from, const ElementPtr& element, bool forceOpen) override;
    void ReloadElement(const ViewMessageTarget& from, const ElementPtr& element) override;

    CPropBlank* BlankPage() const { return m_blank; }
    CPropImgEdit* ImagePage() const { return m_image; }
    CPropLine* LinePage() const { return m_line; }
    CPropShape* ShapePage() const { return m_shape; }
    CPropShapeGeneral* ShapeGeneralPage() const { return m_general; }
    CPropText* TextPage() const { return m_text; }
    CFontPage* FontPage() const { return m_font; }

private:
    // Counts the sheet as loading while it lives.
    class LoadingScope
    {
    public:
        explicit LoadingScope(CModelessPropSheet& sheet) : m_sheet(sheet) { ++m_sheet.m_loading; }
        ~LoadingScope() { --m_sheet.m_loading; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        CModelessPropSheet& m_sheet;
    };

    void Bind(ViewMessageTarget* view, QObject* viewObject);
    // Shows the bound view's selection (the empty page without a view).
    void ShowBoundSelection();
    void Show(const ElementPtr& element, bool forceOpen);
    void AddPage(QWidget* page, const QString& title);
    void Load(const CElement& element);
    void RefreshShownPages();
    void ShowPanel();

    ViewMessageTarget* m_view = nullptr;
    QPointer<QObject> m_viewObject; // tells when the bound view is gone
    CPropBlank* m_blank;
    CPropImgEdit* m_image;
    CPropLine* m_line;
    CPropShape* m_shape;
    CPropShapeGeneral* m_general;
    CPropText* m_text;
    CFontPage* m_font;
    QList<QWidget*> m_shown;
    std::weak_ptr<CElement> m_element; // the element the pages show
    int m_loading = 0;
};
