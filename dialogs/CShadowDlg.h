#pragma once

#include "view/contracts/ViewMessages.h"

#include <QDialog>
#include <QRgb>

class ColorButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class ShadowPreview;
class TrackBar;
class UpDownControl;

// "Shadow Settings": the colour, transparency and depth of an element's
// shadow, with a preview, and whether every element of the card should take
// them. It works on a copy; whether the shadow is shown is not its business
// and comes back as it went in.
class CShadowDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 326;
    static constexpr int kOffsetLimit = 30;
    static constexpr int kHighestPosition = 250;
    // What the colour button's default entry gives: the shadow a new element has.
    static constexpr QRgb kDefaultColor = 0xFF808080;

    CShadowDlg(const ShadowSettings& settings, QWidget* parent = nullptr);

    ShadowSettings Settings() const { return m_settings; }
    bool ApplyToAll() const { return m_applyToAll; }

    void accept() override;

private:
    void Step(int delta, bool horizontal);
    void Refresh();

    ShadowSettings m_settings;
    bool m_applyToAll = false;
    ColorButton* m_color;
    TrackBar* m_slider;
    QLabel* m_position;
    QLineEdit* m_offsetX;
    QLineEdit* m_offsetY;
    UpDownControl* m_stepX;
    UpDownControl* m_stepY;
    QCheckBox* m_toAll;
    ShadowPreview* m_preview;
};
