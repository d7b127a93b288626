#pragma once

#include "elements/CElement.h"
#include "platform/CommandTarget.h"
#include "platform/Settings.h"
#include "view/CEditText.h"
#include "view/CMultiRectTracker.h"
#include "view/CRulerView.h"
#include "view/ViewMapping.h"
#include "view/contracts/ViewMessageTarget.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <memory>

class CQuindleDoc;
struct EffectParams;
class FrameStrip;
class QMimeData;
class TrackerGesture;
class ViewHost;

// The design view: one section of the card, the document's current section,
// as a page on a grey desk at one of seven zoom levels, with its grid, inner
// border, sheet note and outline, the elements on top, the selection handles
// and the element the mouse is drawing. It turns the mouse and the keyboard
// into changes of the card and carries out the edit commands.
//
// It is the first link of the command route; the document's commands (the
// drawing tools and the enabling of the edit commands) are the next link,
// DocumentTarget(). Its surroundings (status bar, properties panel, context
// menus, command states) it reaches only through its ViewHost.
class CQuindleView : public QAbstractScrollArea, public CommandTarget, public ViewMessageTarget
{
    Q_OBJECT

public:
    // The desk around the page.
    static constexpr QRgb kDeskColor = 0xFFC0C0C0;
    static constexpr int kEditorId = 1001;
    inline static const QString kNewTextLabel = QStringLiteral("Double Click To Edit");

    explicit CQuindleView(CQuindleDoc& doc, QWidget* parent = nullptr);
    ~CQuindleView() override;

    CQuindleDoc& Document() const { return m_doc; }
    void SetHost(ViewHost* host) { m_host = host; }
    // The rulers beside the view (either may be nullptr); they follow its
    // zoom and scrolling and mark the mouse.
    void SetRulers(CRulerView* horizontal, CRulerView* vertical);
    // The document's link of the command route, right after the view.
    CommandTarget& DocumentTarget();

    // --- mapping, zoom, scrolling
    float Zoom() const { return m_zoom; }
    ViewMapping Mapping() const;
    QPoint CardToScreen(QPoint card) const { return Mapping().CardToScreen(card); }
    QPoint ScreenToCard(QPoint pixel) const { return Mapping().ScreenToCard(pixel); }
    // The card point at the client area's top-left corner.
    QPoint ScrollOrigin() const { return m_scrollOrigin; }
    // The scroll range in pixels, as last set.
    QSize ScrollExtent() const { return m_scrollExtent; }

    // --- page decorations
    const GridSettings& Grid() const { return m_grid; }
    bool InnerBorder() const { return m_innerBorder; }
    // The grid and the inner border the Options set; the page is drawn again.
    void SetPageDecorations(const GridSettings& grid, bool innerBorder);

    // Shows `element`'s pages in the properties panel (the empty page for
    // nullptr); with `forceOpen` a hidden panel opens. The keyboard stays
    // with the page.
    void ShowInPanel(const ElementPtr& element, bool forceOpen);

    // Shows another section: the selection goes, the page is drawn again.
    void SetCurrentSection(int section);

    // The whole client area as the next paint draws it.
    QImage RenderFrame();

    // --- commands
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // The one entry point of the private messages (ViewMessage); answers 0.
    int SendViewMessage(const ViewMessage::Message& message) override;
    ElementPtr SelectedElement() const override;
    QRgb SectionBackground() const override;
    const ShadowSettings& ShadowDefaults() const { return m_shadowDefaults; }
    bool HasShadowDefaults() const { return m_shadowDefaultsSet; }

    // --- state tests and the program's own tools look at
    CMultiRectTracker& Tracker() { return m_tracker; }
    const TrackerGesture* CurrentGesture() const { return m_gesture.get(); }
    const CElement* ElementBeingDrawn() const { return m_drawing.get(); }
    CEditText* InPlaceEditor() const { return m_editor.data(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // CQuindleView_Drop.cpp: picture files dropped on the page.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

Q_SIGNALS:
    // Picture files were dropped on the page at `at` (card units); whoever
    // reads pictures inserts them. Other files of the drop go to the host.
    void picturesDropped(const QStringList& paths, QPoint at);

private:
    // CQuindleView.cpp
    void OnDocumentUpdate();
    // A zoom the user chose: kept for the card and no longer fitted.
    void SetZoomLevel(float zoom);
    // Fits the page to the window, now and whenever the window's size
    // changes, until the user chooses a zoom.
    enum class Fit
    {
        None,
        Page,
        Width
    };
    void FitTo(Fit fit);
    float FittedZoom() const;
    // Shows the page at `zoom` (whoever chose it).
    void ApplyZoom(float zoom);
    // Keeps the card's zoom (or its fit) for the next time it opens.
    void RememberZoom() const;
    // Gives the rulers the view's mapping as it is now.
    void UpdateRulers();
    // The zoom changes and the card point under `pixel` stays under it.
    void ZoomAbout(float zoom, QPoint pixel);
    void UpdateScrollExtents(bool firstShow);
    void ApplyScrollExtent(QSize extentHundredths);
    void RefreshScrollOrigin();
    void SetStatus(int pane, const QString& text);
    void ReloadPanel();
    void RefreshCommands();
    // CQuindleView_Messages.cpp: the panel's and the picture tools' messages.
    void ApplyPanel(bool sliderReleased);
    void ApplyShadowToAll(const ShadowSettings& shadow);
    void RunPictureEffect(const EffectParams& params);
    void RunPicturePreview(int step);
    void ToggleGrid();

    // CQuindleView_Paint.cpp
    // Desk, page, decorations and elements; on a strip of the frame, `painter`
    // paints the strip's rows (FrameStrips).
    void DrawPage(QPainter& painter, FrameStrip* strip, const ViewMapping& mapping,
                  const QList<ElementPtr>& elements);
    // The selection, the element being drawn and the gesture's outlines.
    void DrawOverlays(QPainter& painter, const ViewMapping& mapping);
    void DrawDecorations(QPainter& painter, const ViewMapping& mapping);

    // CQuindleView_Mouse.cpp
    void LeftPress(QPoint pixel, Qt::KeyboardModifiers modifiers);
    void LeftRelease(QPoint pixel, Qt::KeyboardModifiers modifiers);
    void MouseMoved(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The status bar's size of the one selected element; its idle text when
    // there is none or more than one.
    void ShowSelectedSize();
    void DoubleClick(QPoint pixel);
    void EndGesture(QPoint pixel, bool cancelled);
    void FinishPress();
    void PickByClick(QPoint card);
    ElementPtr MakeElement(QPoint a, QPoint b) const;
    void ApplyClickSize();
    void CommitDrawnElement();
    void UpdateCursor(QPoint pixel);
    void ShowRulerMarks(QPoint pixel, bool final);

    // CQuindleView_Keys.cpp
    void Nudge(int dx, int dy);
    void OpenEditor(const ElementPtr& text);
    void EditorFinished(const QString& text);

    // CQuindleView_Clipboard.cpp
    void Copy();
    void Paste();

    CQuindleDoc& m_doc;
    ViewHost* m_host = nullptr;
    CMultiRectTracker m_tracker;
    QPointer<CRulerView> m_hRuler;
    QPointer<CRulerView> m_vRuler;

    // view state
    float m_zoom;
    GridSettings m_grid;
    bool m_innerBorder = true;
    QPoint m_scrollOrigin;
    QSize m_scrollExtent;
    QSize m_extentSection; // the section size the scroll range was made for
    bool m_shown = false;
    Fit m_fit = Fit::None;
    QImage m_frame;
    QImage m_backFrame;

    // editing state
    ShadowSettings m_shadowDefaults;
    bool m_shadowDefaultsSet = false;
    // Whether the card had changes when a picture tool's preview began: a
    // preview that is cancelled leaves the card as it found it.
    bool m_modifiedBeforePreview = false;
    // True while the panel or a picture tool writes through a view message:
    // the panel shows those values already.
    bool m_panelWriting = false;
    bool m_rightClickOnElement = false;
    bool m_rightCancelledGesture = false;
    ElementPtr m_drawing;
    std::weak_ptr<CElement> m_textEdit;
    QPointer<CEditText> m_editor;
    QPoint m_dragStart;
    QPoint m_dragCurrent;
    bool m_holdsMouse = false; // a press with a drawing tool took the mouse
    std::unique_ptr<TrackerGesture> m_gesture;
    bool m_bandAdds = false; // the rubber band started with Ctrl held
    // What a fine-grained wheel has turned short of a whole notch.
    QPointF m_wheelRest; // pixels
    int m_zoomWheelRest = 0;
};
