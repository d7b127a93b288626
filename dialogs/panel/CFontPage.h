#pragma once

#include "dialogs/panel/PanelPage.h"
#include "elements/LogFont.h"

#include <QRgb>

class ColorButton;
class QCheckBox;
class QLabel;
class QPushButton;
class SimpleCombo;

// "Font": a text's typeface, style, size, strike-out, underline and colour.
// The size is the font's height, which the text draws as points: the page
// shows and sets the size that is drawn, on the screen as on paper.
class CFontPage : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1543;
    static constexpr int kLargestSize = 1500;
    static constexpr int kSmallestSize = 2;
    static constexpr int kSizeForTooSmall = 5;
    static constexpr int kLongestSizeText = 32;

    static QString Title() { return QStringLiteral("Font"); }
    // The typefaces offered: every family once, sorted.
    static QStringList FontFamilies();
    static QStringList SizeTexts();
    static QStringList StyleTexts();
    // The style text of a font: "Regular", "Bold", "Italic" or "Bold Italic".
    static QString StyleTextOf(const LogFont& font);

    explicit CFontPage(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;

    // Takes `font` as the page's font and shows its name, style and size.
    void LoadFont(const LogFont& font);
    // Builds the page's font from its controls and applies it.
    void ChangeFont();

    // --- fields
    LogFont m_font;
    qint32 m_strikeOut = 0;
    qint32 m_underline = 0;
    QString m_faceName;
    QString m_sizeText;
    QString m_styleText;
    QRgb m_textColor = 0xFF000000;

private:
    void ShowSample();

    SimpleCombo* m_faces;
    SimpleCombo* m_styles;
    SimpleCombo* m_sizes;
    QCheckBox* m_strikeOutBox;
    QCheckBox* m_underlineBox;
    ColorButton* m_colorButton;
    QLabel* m_sample;
    QPushButton* m_apply;
};
