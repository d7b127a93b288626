#pragma once

#include "dialogs/controls/DrawnEntryCombo.h"

#include <QRgb>

class QPainter;

// A drop-down list of ten named colours and "More...", each entry drawn
// with a framed sample of its colour. "More..." opens the colour dialog and
// keeps the colour picked there.
class CColorPickerCombo : public DrawnEntryCombo
{
    Q_OBJECT

public:
    static constexpr int kNamedCount = 10;
    static constexpr int kMoreIndex = 10;
    static constexpr QRgb kMoreStartColor = 0xFF6F6F6F;

    explicit CColorPickerCombo(QWidget* parent = nullptr, QRgb defaultColor = 0xFF000000);

    // The selected entry's colour, opaque.
    QRgb Color() const;
    // Selects the first named entry of exactly this colour (alpha included),
    // otherwise "More..." holding it.
    void SetColor(QRgb color);
    QRgb EntryColor(int index) const;
    QRgb DefaultColor() const { return m_default; }

    // Draws one entry: the framed sample, then the name.
    void PaintEntry(QPainter& painter, const QRect& rect, int index) const override;

Q_SIGNALS:
    void colorChanged(QRgb color);

private:
    void OnActivated(int index);

    QRgb m_current;
    QRgb m_default;
    int m_lastIndex = 0;
};
