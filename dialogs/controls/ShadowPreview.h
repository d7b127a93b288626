#pragma once

#include <QGroupBox>
#include <QRgb>

// The preview box of the shadow dialog: a square of the shadow's colour
// and opacity, moved by its offsets, under a white square in the middle.
class ShadowPreview : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int kSquare = 50;

    explicit ShadowPreview(QWidget* parent = nullptr);

    // `color` is the shadow colour with the shadow's opacity as alpha.
    void SetShadow(QRgb color, int offsetX, int offsetY);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_color = 0xFF808080;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
