#pragma once

#include "platform/ColorRef.h"

#include <QPointer>
#include <QPushButton>
#include <QRgb>

class ColorPopup;
class QColorDialog;

// A button that shows a colour and drops down a palette to choose another:
// its default colour, the usual colours and "More Colors..." (the colour
// dialog). The choice is reported as a colour reference (0x00BBGGRR), or -1
// when the default entry was chosen; the button then shows its default.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr qint32 kDefaultChosen = -1;

    explicit ColorButton(QWidget* parent = nullptr, QRgb defaultColor = 0xFF000000,
                         const QString& defaultText = QStringLiteral("Automatic"));

    QRgb Color() const { return m_color; }
    // Shows `color` (its alpha is not shown).
    void SetColor(QRgb color);
    QRgb DefaultColor() const { return m_default; }
    void SetDefaultColor(QRgb color) { m_default = Colors::withAlpha(color, 255); }

    // The palette while it is open, and the colour dialog while it is open.
    ColorPopup* Popup() const;
    QColorDialog* MoreColorsDialog() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChosen(qint32 colorRef);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenPopup();
    void OpenMoreColors();
    void Choose(QRgb color);

    QRgb m_color;
    QRgb m_default;
    QString m_defaultText;
    QPointer<ColorPopup> m_popup;
    QPointer<QColorDialog> m_dialog;
};
