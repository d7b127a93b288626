#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
struct LogFont;

// The laid-out text of a text box: paragraphs broken at the user's line
// breaks, wrapped at word boundaries within the box, aligned, and cut with an
// ellipsis in the middle when the box cannot hold it all. The layout is made
// in card units with unhinted design metrics, so the text breaks and looks
// the same on screen at every zoom, on paper and in exported pictures.
class TextBlock
{
public:
    struct Alignment
    {
        int horizontal = 0;        // 0 left, 1 centre, 2 right (anything else: left)
        int vertical = 0;          // 0 top, 1 centre, 2 bottom (anything else: top)
        bool verticalText = false; // runs top to bottom, later lines to the left
    };

    TextBlock(const QString& text, const LogFont& font, QSizeF box, Alignment alignment);
    ~TextBlock();

    // The block for these inputs, laid out once and kept for later drawings
    // on the same thread (a layout holds fonts of the thread that made it).
    // Any change of the text, the font's drawn fields, the box size or the
    // alignment gives a block of its own.
    static std::shared_ptr<const TextBlock> Cached(const QString& text, const LogFont& font, QSizeF box,
                                                   Alignment alignment);
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // Draws the text into `box` (card units, the size given to the
    // constructor) in `color`, clipped to the box. The clip is left out when
    // no glyph comes near the box's edges on the painter's device.
    void Draw(QPainter& painter, const QRectF& box, const QColor& color) const;

    // The font the text is laid out in: sized so that one layout unit is
    // 1 / kLayoutUnitsPerCardUnit of a card unit.
    static QFont LayoutFont(const LogFont& font);
    // Whether `family` is a script or hand-lettered face, made for a short
    // headline and not for a paragraph: its font says it is hand-written
    // (its PANOSE family kind), or it is one of the script faces the cards
    // are made with, whose fonts do not say so.
    static bool IsScriptFace(const QString& family);
    static constexpr int kLayoutUnitsPerCardUnit = 18;

    // The texts of the lines shown, top line first (for vertical text, the
    // rightmost first).
    QStringList VisibleLines() const;
    // How far the first line lies below the box's top (card units): the
    // vertical alignment's share of the box the lines leave free.
    qreal FirstLineOffset() const { return m_blockOffset / kLayoutUnitsPerCardUnit; }

    // Whether every glyph shown lies inside the box with `margin` card units
    // to spare on each side (underlines and strike-outs never count as inside).
    bool InkInside(qreal margin) const;

private:
    struct Line
    {
        QTextLayout* layout;
        int index;
    };

    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<Line> m_lines;
    QFont m_font;
    Alignment m_alignment;
    QSizeF m_frame; // width along the lines, height across them (layout units)
    qreal m_blockOffset = 0;
    QRectF m_ink;             // the glyphs' bounds in the frame (layout units)
    bool m_decorated = false; // underline or strike-out lines are drawn
};
