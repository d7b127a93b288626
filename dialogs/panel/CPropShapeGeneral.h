#pragma once

#include "dialogs/panel/PanelPage.h"
#include "elements/CardRect.h"

class NumberEdit;
class QCheckBox;
class QLabel;
class QPushButton;

// "Size && Pos": where an element lies, how large it is and how far it is
// turned, and whether it is locked in place. A picture also shows its size
// in pixels.
class CPropShapeGeneral : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1545;

    static QString Title() { return QStringLiteral("Size && Pos"); }
    static QString PictureSizeText(int width, int height);

    explicit CPropShapeGeneral(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;
    // Shows the width and height fields again (a picture kept its
    // proportions), leaving the others as they are.
    void ShowSize();

    // The element's rectangle the fields give, in the card's frame.
    CardRect CardRectangle() const;

    // --- fields (left and top from the page's top-left corner, card units)
    qint32 m_locked = 0;
    qint32 m_rotation = 0;
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;
    QString m_pictureSize;

private:
    void EnableFields();

    QCheckBox* m_lock;
    NumberEdit* m_leftEdit;
    NumberEdit* m_topEdit;
    NumberEdit* m_widthEdit;
    NumberEdit* m_heightEdit;
    NumberEdit* m_rotationEdit;
    QLabel* m_sizeText;
    QPushButton* m_half;
};
