#pragma once

#include "picture/EffectCatalog.h"
#include "picture/EffectParams.h"

#include <QDialog>

class QLabel;
class TrackBar;
class ViewMessageTarget;

// What the picture tools' two dialogs share: they open beside the mouse,
// their sliders move by their line and page sizes (Home to the maximum, End
// to the minimum), and they preview on the card by sending the effect to the
// design view. Which pixels the preview starts from is the view's business
// (the page begins and ends the preview around the dialog).
class EffectPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Room the dialog keeps to the right and bottom edges of the desktop.
    static constexpr int kEdgeRoom = 300;
    static constexpr int kBelowCursor = 20;

    // The dialog's parameters: what OK leaves for the caller to apply.
    const EffectParams& Params() const { return m_params; }

    // Where a dialog of `size` opens for the mouse at `cursor` on a desktop
    // of `desktop`: 20 pixels below the cursor with its left edge at it, but
    // never closer than 300 pixels to the right or bottom edge, and never
    // reaching past the desktop (a dialog wider or taller than 300 pixels
    // moves back until it fits).
    static QPoint PlaceFor(QPoint cursor, const QRect& desktop, QSize size);

protected:
    // `view` (may be nullptr) receives the previews.
    EffectPreviewDialog(int dialogId, int code, ViewMessageTarget* view, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Gives `slider` the range, steps, ticks and start of `setting`, and keeps
    // `valueText` showing its position.
    static void SetUpSlider(TrackBar* slider, QLabel* valueText, const EffectCatalog::SliderSetting& setting);
    // Sends the dialog's parameters to the view.
    void SendPreview();

    EffectParams m_params;

private:
    ViewMessageTarget* m_view;
    bool m_placed = false;
};
