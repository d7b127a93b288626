/*
 * Draws a text box and reads and writes its record. Both drawing steps get their layout from
 * Block, which passes on the size of the rectangle but not its position, so shadow and body ask
 * for the same layout and differ in offset and colour. Reading bounds the font's face name and
 * height before they can reach that layout.
 */
#include "elements/CText.h"

#include "elements/TextBlock.h"
#include "platform/Archive.h"

#include <QPainter>
#include <algorithm>

CText::CText()
{
    m_kind = Kind::Text;
}

// Uses the base's default constructor, so kind and rectangle are set here; a drag from (300, 200)
// to (100, 50) gives the edges 100, 50, 300, 200.
CText::CText(QPoint a, QPoint b)
{
    m_kind = Kind::Text;
    m_rect = CardRect::FromCorners(a, b);
    m_text.clear();
    m_rotation = 0;
    m_textAlignH = 0;
    m_textAlignV = 0;
    m_verticalText = 0;
    m_textColor = 0xFF000000;
}

void CText::Serialize(Archive& ar)
{
    LogFont& f = m_font;
    if (ar.IsStoring()) {
        // No call names its field, so both branches must keep the same fields in the same order
        // and types.
        ar.WriteInt(m_textAlignH);
        ar.WriteInt(m_textAlignV);
        ar.WriteString(m_text);
        ar.WriteInt(m_verticalText);
        ar.WriteColor(m_textColor);
        ar.WriteByte(f.charSet);
        ar.WriteByte(f.clipPrecision);
        ar.WriteInt(f.escapement);
        ar.WriteString(f.faceName);
        ar.WriteInt(f.height);
        ar.WriteByte(f.italic);
        ar.WriteInt(f.orientation);
        ar.WriteByte(f.outPrecision);
        ar.WriteByte(f.pitchAndFamily);
        ar.WriteByte(f.quality);
        ar.WriteByte(f.strikeOut);
        ar.WriteByte(f.underline);
        ar.WriteInt(f.weight);
        ar.WriteInt(f.width);
    } else {
        m_textAlignH = ar.ReadInt();
        m_textAlignV = ar.ReadInt();
        m_text = ar.ReadString();
        m_verticalText = ar.ReadInt();
        m_textColor = ar.ReadColor();
        // The font is gathered in a fresh LogFont and replaces m_font only after its last field
        // has been read.
        LogFont read;
        read.charSet = ar.ReadByte();
        read.clipPrecision = ar.ReadByte();
        read.escapement = ar.ReadInt();
        read.faceName = ar.ReadString().left(LogFont::kLongestFaceName);
        // The height may be negative, so it is clamped on both sides of zero.
        read.height = std::clamp(ar.ReadInt(), -LogFont::kLargestHeight, LogFont::kLargestHeight);
        read.italic = ar.ReadByte();
        read.orientation = ar.ReadInt();
        read.outPrecision = ar.ReadByte();
        read.pitchAndFamily = ar.ReadByte();
        read.quality = ar.ReadByte();
        read.strikeOut = ar.ReadByte();
        read.underline = ar.ReadByte();
        read.weight = ar.ReadInt();
        read.width = ar.ReadInt();
        f = read;
    }
    CElement::Serialize(ar);
}

void CText::PrepareForDrawing()
{
    CElement::PrepareForDrawing();
    Settle(m_textColor, Colors::withAlpha(m_textColor, m_opacity));
}

std::shared_ptr<const TextBlock> CText::Block(const QRectF& placed) const
{
    // Both callers test for the null returned here and then draw nothing.
    if (m_text.isEmpty() || m_font.height == 0)
        return nullptr;
    return TextBlock::Cached(m_text, m_font, placed.size(), {m_textAlignH, m_textAlignV, m_verticalText != 0});
}

void CText::DrawShadow(QPainter& painter, const QRectF& placed, const Placement&) const
{
    if (m_shadowOn != 1)
        return;
    // The layout comes from the unshifted rectangle; the offset moves only the drawing.
    if (const auto block = Block(placed))
        block->Draw(painter, placed.translated(m_shadowOffsetX, m_shadowOffsetY), QColor::fromRgba(ShadowArgb()));
}

void CText::DrawBody(QPainter& painter, const QRectF& placed, const Placement&) const
{
    if (const auto block = Block(placed))
        block->Draw(painter, placed, QColor::fromRgba(Colors::withAlpha(m_textColor, m_opacity)));
}
