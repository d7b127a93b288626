#pragma once

#include "elements/ElementKind.h"
#include "view/contracts/PropertiesSink.h"

#include <QList>
#include <QTabWidget>
#include <functional>
#include <memory>

class CFontPage;
class CPropBlank;
class CPropImgEdit;
class CPropLine;
class CPropShape;
class CPropShapeGeneral;
class CPropText;
class ViewMessageTarget;
class PanelPage;

// The properties panel's sheet: the pages of the selected element's kind
// on tabs, each filled from the element and writing every change back into
// it through the active design view. It owns one of every page for as long
// as it lives; the pages of other kinds keep their values while they are
// not shown.
class CModelessPropSheet : public QTabWidget, public PropertiesSink
{
    Q_OBJECT

public:
    // How the sheet finds the design view of the active card window (none
    // while no card is open).
    using ViewFinder = std::function<ViewMessageTarget*()>;

    explicit CModelessPropSheet(QWidget* parent = nullptr, int initialKind = Kind::Unknown);
    ~CModelessPropSheet() override;

    void SetViewFinder(ViewFinder finder) { m_findView = std::move(finder); }
    ViewMessageTarget* ActiveView() const;
    // Sends a private message to the active view; 0 when there is none.
    int SendToActiveView(int message, quintptr wParam, const void* lParam);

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
    void ApplyShapeProperties(CElement& element, quintptr wParam) override;
    void LoadLineProperties(const CElement& element);
    void ApplyLineProperties(CElement& element) override;
    void LoadTextProperties(const CElement& element);
    void ApplyTextProperties(CElement& element) override;

    // --- what the design view asks of the panel
    void ShowElement(const ElementPtr& element, bool forceOpen) override;
    void ReloadElement(const ElementPtr& element) override;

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

    void AddPage(QWidget* page, const QString& title);
    void Load(const CElement& element);
    void RefreshShownPages();
    void ShowPanel();

    ViewFinder m_findView;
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
