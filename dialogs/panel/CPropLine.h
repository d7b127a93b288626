#pragma once

#include "dialogs/panel/PanelPage.h"

#include <QRgb>

class ColorButton;
class NumberEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TrackBar;
class UpDownControl;

// "Line": a straight line's colour, width, dash and direction, its four
// edges, lock, transparency and shadow.
class CPropLine : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 236;
    static constexpr int kThinnest = 1;
    static constexpr int kWidest = 30;
    static constexpr int kTransparencyMaximum = 255;
    static constexpr QRgb kDefaultColor = 0xFF000000;
    inline static const QString kSameValuesText =
        QStringLiteral("Please don't enter same values for Left, Top, Right and Bottom.");

    static QString Title() { return QStringLiteral("Line"); }

    explicit CPropLine(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;
    void FillSlider() override;

    // True while the keyboard is in one of the four edge fields.
    bool IsTypingAnEdge() const;
    // Puts the edge fields in order: left not right of right, top not
    // below bottom.
    void OrderEdges();

    // --- fields
    ShadowSettings m_shadow;
    quint8 m_opacity = 255;
    qint32 m_lineWidth = 1;
    qint32 m_locked = 0;
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_right = 0;
    qint32 m_bottom = 0;
    qint32 m_lineStyle = 0;
    QRgb m_lineColor = kDefaultColor;
    qint32 m_direction = 3;

protected:
    void AfterFieldRule(NumberEdit* edit) override;

private:
    void StepWidth(int delta);
    void EnableFields();
    // The edge field is done with (left, or Enter pressed): the page shows
    // the edges in order.
    void EdgeFinished();

    ColorButton* m_colorButton;
    QLineEdit* m_width;
    UpDownControl* m_widthStep;
    QComboBox* m_dash;
    QButtonGroup* m_directions;
    NumberEdit* m_leftEdit;
    NumberEdit* m_topEdit;
    NumberEdit* m_rightEdit;
    NumberEdit* m_bottomEdit;
    QCheckBox* m_lock;
    TrackBar* m_slider;
    QLabel* m_position;
    QCheckBox* m_shadowBox;
    QPushButton* m_shadowButton;
    QPushButton* m_apply;
};
