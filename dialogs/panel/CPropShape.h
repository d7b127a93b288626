#pragma once

#include "dialogs/panel/PanelPage.h"
#include "elements/ElementKind.h"

#include <QRgb>

class CGradientPatternCbo;
class ColorButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TrackBar;
class UpDownControl;

// "Style": outline colour, width and dash, fill colours and pattern, no
// fill, shadow and transparency of a shape, a freehand line, a closed curve
// or a picture. For a picture the two check boxes keep its proportions
// instead ("Based on Width", "Based on Height").
class CPropShape : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 107;
    static constexpr int kWidestBorder = 20;
    static constexpr int kTransparencyMaximum = 250;
    static constexpr QRgb kDefaultLineColor = 0xFF000000;
    static constexpr QRgb kDefaultFillColor = 0xFFFFFFFF;
    static constexpr QRgb kDefaultSecondColor = 0xFF0000FF;

    static QString Title() { return QStringLiteral("Style"); }

    explicit CPropShape(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;
    void FillSlider() override;

    // For a picture: the boxes that keep its proportions.
    bool BasedOnWidth() const { return m_shadow.shadowOn != 0; }
    bool BasedOnHeight() const { return m_noFill != 0; }

    // --- fields
    ShadowSettings m_shadow;
    quint8 m_opacity = 255;
    qint32 m_noFill = 0;
    qint32 m_lineWidth = 1;
    quint16 m_kind = Kind::Unknown;
    qint32 m_lineStyle = 0;
    QRgb m_lineColor = kDefaultLineColor;
    QRgb m_fillColor = kDefaultFillColor;
    QRgb m_fillColor2 = kDefaultSecondColor;
    qint32 m_fillStyle = 1;

private:
    void ColorChosen(ColorButton* button, QRgb& field, qint32 ref);
    void StepBorder(int delta);
    void NoFillClicked();
    void ShadowClicked();
    void EnableControls();
    bool IsPicture() const { return m_kind == Kind::Picture; }

    ColorButton* m_lineButton;
    QLineEdit* m_width;
    UpDownControl* m_widthStep;
    QComboBox* m_dash;
    ColorButton* m_fillButton;
    ColorButton* m_secondButton;
    CGradientPatternCbo* m_pattern;
    QCheckBox* m_noFillBox;
    QCheckBox* m_shadowBox;
    QPushButton* m_shadowButton;
    QLabel* m_aspect;
    TrackBar* m_slider;
    QLabel* m_position;
    QPushButton* m_apply;
};
