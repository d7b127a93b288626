#pragma once

#include "dialogs/controls/DrawnEntryCombo.h"

#include <QRgb>

class QPainter;

// The "Fill Pattern:" list of the "Style" page: the 43 fill styles, each
// entry drawn with its number and a framed sample of the style in the page's
// fill colours ("None" for style 0). The selected index is the fill style.
class CGradientPatternCbo : public DrawnEntryCombo
{
    Q_OBJECT

public:
    explicit CGradientPatternCbo(QWidget* parent = nullptr);

    // The colours the samples are painted in.
    void SetColors(QRgb fill, QRgb second);
    QRgb FillColor() const { return m_fill; }
    QRgb SecondColor() const { return m_second; }

    // Paints entry `style` into `rect`: its label at the left, then the
    // framed sample.
    void PaintEntry(QPainter& painter, const QRect& rect, int style) const override;
    // The label of an entry: "00:" for none, else the two-digit number.
    static QString EntryLabel(int style);

private:
    QRgb m_fill = 0xFFFFFFFF;
    QRgb m_second = 0xFF0000FF;
};
