#pragma once

#include "dialogs/panel/PanelPage.h"

class NumberEdit;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TrackBar;

// "Text": a text box's words, alignment, place, size, rotation, lock,
// transparency and shadow, and whether it runs vertically.
class CPropText : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 106;
    static constexpr int kTransparencyMaximum = 255;

    static QString Title() { return QStringLiteral("Text"); }

    explicit CPropText(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;
    void FillSlider() override;

    // --- fields
    ShadowSettings m_shadow;
    quint8 m_opacity = 255;
    QString m_text;
    qint32 m_rotation = 0;
    qint32 m_vAlign = 1; // 0 top, 1 middle, 2 bottom
    qint32 m_hAlign = 1; // 0 left, 1 centre, 2 right
    qint32 m_placeVertically = 0;
    qint32 m_locked = 0;
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;

private:
    // The captions of the two alignment groups: as the page opens, or
    // exchanged for vertical text (each group keeps its field).
    void ShowOpeningCaptions();
    void ShowCaptions(bool exchanged);
    void PlaceVerticallyClicked();
    void EnableFields();

    QPlainTextEdit* m_edit;
    NumberEdit* m_leftEdit;
    NumberEdit* m_topEdit;
    NumberEdit* m_widthEdit;
    NumberEdit* m_heightEdit;
    NumberEdit* m_rotationEdit;
    QGroupBox* m_vGroup;
    QGroupBox* m_hGroup;
    QButtonGroup* m_vButtons;
    QButtonGroup* m_hButtons;
    QRadioButton* m_firstV;
    TrackBar* m_slider;
    QLabel* m_position;
    QCheckBox* m_shadowBox;
    QPushButton* m_shadowButton;
    QCheckBox* m_lock;
    QCheckBox* m_vertical;
    QPushButton* m_apply;
};
