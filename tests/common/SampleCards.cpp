/*
 * Fills elements and cards with fixed values and turns cards into file bytes. EveryKind() creates
 * one element per class name, FillEveryKind() puts them into a card, and two functions store a
 * card: CardBytes() through CardFile, EarlierVersionBytes() field by field in an older layout.
 * Nothing here is random, so the same call gives the same content each time.
 */
#include "SampleCards.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CLine.h"
#include "elements/CText.h"
#include "elements/ElementFactory.h"
#include "elements/PixelRecord.h"
#include "elements/PointListElement.h"
#include "platform/Archive.h"

#include <QBuffer>

namespace SampleCards {

namespace {

// An element's index in this list feeds its field values, so a name inserted in the middle changes
// the content of the elements after it; one added at the end leaves the others as they are.
const char* const kClassNames[] = {"CLine",           "CRectangle",   "CCircle",       "CRhombus",
                                   "CRectRound",      "CTriangle",    "CFreehandLine", "CText",
                                   "CBtImage",        "CClosedCurve", "CBkgImage",     "CCalloutBL",
                                   "CCalloutBR",      "CShapeHeart",  "CShapeSmile",   "CShapeStar",
                                   "CShapeExplosion", "CShapeMoon",   "CShapeArrow",   "CShapeSun"};

// Derives the fields from the index, so that elements differ from one another. For CText, where i
// is 7, the section is 1 + 7 % 4 = 4, the rectangle 67, 84, 181, 218, the rotation -37 and the
// opacity 107. Right and bottom grow faster than left and top, so the rectangle never turns empty,
// and section and line style stay within 1 to 4.
void setBaseFields(CElement& e, int i)
{
    e.m_section = 1 + i % 4;
    e.m_lineColor = 0xFF000000u | (0x102030u + quint32(i));
    e.m_fillColor = 0xFF000000u | (0x405060u + quint32(i));
    e.m_fillColor2 = 0xFF000000u | (0x708090u + quint32(i));
    e.m_lineStyle = 1 + i % 4;
    e.m_rect = CardRect(60 + i, 70 + 2 * i, 160 + 3 * i, 190 + 4 * i);
    e.m_reserved = 1000 + i;
    e.m_lineWidth = 2 + i;
    e.m_rotation = -30 - i;
    e.m_fillStyle = 2 + i;
    e.m_unfilled = i % 2 ? 0 : 1;
    e.m_opacity = quint8(100 + i);
    e.m_shadowOn = 1;
    e.m_shadowColor = 0x00112233u + quint32(i);
    e.m_shadowOpacity = 90 + i;
    e.m_shadowOffsetX = -5 - i;
    e.m_shadowOffsetY = 7 + i;
    e.m_locked = 1;
}

} // namespace

QImage SmallPicture()
{
    // Format_ARGB32 keeps colour and alpha apart; a premultiplied format would lose the colour
    // under alpha 0 and nearly all of it under alpha 1. With unequal sides, a swap of width and
    // height shows.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF102030u);
    image.setPixel(1, 0, 0x00FFFFFFu);
    image.setPixel(2, 0, 0x80405060u);
    image.setPixel(0, 1, 0x01708090u);
    image.setPixel(1, 1, 0xFEA0B0C0u);
    image.setPixel(2, 1, 0x7FD0E0F0u);
    return image;
}

QList<ElementPtr> EveryKind()
{
    QList<ElementPtr> list;
    int i = 0;
    for (const char* name : kClassNames) {
        ElementPtr e = ElementFactory::CreateByClassName(name);
        e->m_kind = ElementFactory::KindOfClass(name);
        setBaseFields(*e, i);
        // The type checks from here on do not exclude one another, so an element gets the extra
        // fields of each listed type it derives from.
        if (auto* line = dynamic_cast<CLine*>(e.get()))
            line->m_direction = CLine::LeftEdge;
        if (auto* text = dynamic_cast<CText*>(e.get())) {
            text->m_textAlignH = 2;
            text->m_textAlignV = 0;
            // U+1F382 takes two UTF-16 units in a QString, so a length counted in characters would
            // come out one short.
            text->m_text = QStringLiteral("Happy birthday \u2014 \u4E16\u754C \U0001F382\r\nLine two");
            text->m_verticalText = 1;
            text->m_textColor = 0xFF336699u;
            LogFont& f = text->m_font;
            f.charSet = 2;
            f.clipPrecision = 3;
            f.escapement = 450;
            f.faceName = QStringLiteral("Liberation Serif");
            f.height = 36;
            f.italic = 1;
            f.orientation = 900;
            f.outPrecision = 4;
            f.pitchAndFamily = 0x12;
            f.quality = 5;
            f.strikeOut = 1;
            f.underline = 1;
            f.weight = 700;
            f.width = 11;
        }
        if (auto* curve = dynamic_cast<PointListElement*>(e.get())) {
            // These fractions are exact in a float as well, so points stored as floats can be
            // compared for equality.
            curve->SetPoints({QPointF(60.5, 70.25), QPointF(100.75, 190.5), QPointF(160.125, 80.0)});
        }
        if (auto* picture = dynamic_cast<CBtImage*>(e.get())) {
            picture->m_picture = SmallPicture();
            picture->m_pictureWidth = 3;
            picture->m_pictureHeight = 2;
        }
        // Mirrored both ways, the background differs from the picture above: pixel (1, 0) moves to
        // (1, 1).
        if (auto* background = dynamic_cast<CBkgImage*>(e.get()))
            background->m_picture = SmallPicture().mirrored(true, true);
        list.append(e);
        ++i;
    }
    return list;
}

void FillDenseText(CQuindleDoc& card, int fold)
{
    card.SetFoldType(fold);
    for (int row = 0; row < 8; ++row) {
        // Each box is 60 high with a gap of 5 below it, so row 7 runs from 465 to 525.
        auto text = std::make_shared<CText>(QPoint(10, 10 + row * 65), QPoint(415, 70 + row * 65));
        text->m_section = 3;
        // 37 and 101 share no factor, so the 40 numbers in a row all differ (0, 37, 74, 10 and so
        // on) and the text does not simply repeat.
        for (int i = 0; i < 40; ++i)
            text->m_text += QStringLiteral("Happy birthday %1 %2! ").arg(row).arg(i * 37 % 101);
        card.AddElement(text);
    }
    card.PrepareForDrawing();
}

void FillEveryKind(CQuindleDoc& doc)
{
    doc.SetElements(EveryKind());
    doc.m_background = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF123456u};
    doc.SetSectionSize(550, 850);
    doc.SetFoldType(FoldHalfSide);
}

QByteArray CardBytes(const CQuindleDoc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CardFile::WriteStream(buffer, doc);
    return bytes;
}

// The order of the calls is the file layout, as values are written without names: for each element
// its tag, the text record if it has one, the base record, then the line direction, points or
// pixels. Element and card fields are written by hand here, so a change to the layout in CardFile
// does not reach this function.
QByteArray EarlierVersionBytes(const CQuindleDoc& doc, const QString& versionText, bool withFoldType)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    ar.WriteString(QStringLiteral("Greeting Cards"));
    ar.WriteString(QStringLiteral("Quenlow Systems"));
    ar.WriteString(QStringLiteral("mrtc"));
    ar.WriteString(versionText);
    ar.WriteCount(quint64(doc.Elements().size()));
    for (const ElementPtr& e : doc.Elements()) {
        ar.WriteObjectTag(QByteArray(e->ClassName()));
        if (const auto* text = dynamic_cast<const CText*>(e.get())) {
            // The text record is the same in every version.
            const LogFont& f = text->m_font;
            ar.WriteInt(text->m_textAlignH);
            ar.WriteInt(text->m_textAlignV);
            ar.WriteString(text->m_text);
            ar.WriteInt(text->m_verticalText);
            ar.WriteColor(text->m_textColor);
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
        }
        ar.WriteColor(e->m_lineColor);
        ar.WriteColor(e->m_fillColor);
        ar.WriteColor(e->m_fillColor2);
        ar.WriteInt(e->m_lineStyle);
        ar.WriteInt(e->m_rect.left);
        ar.WriteInt(e->m_rect.top);
        ar.WriteInt(e->m_rect.right);
        ar.WriteInt(e->m_rect.bottom);
        ar.WriteInt(e->m_reserved);
        ar.WriteInt(e->m_lineWidth);
        ar.WriteInt(e->m_rotation);
        ar.WriteInt(e->m_fillStyle);
        ar.WriteInt(e->m_unfilled);
        ar.WriteInt(0x5A5A5A5A); // the unused int
        ar.WriteInt(e->m_section);
        if (const auto* line = dynamic_cast<const CLine*>(e.get()))
            ar.WriteInt(line->m_direction);
        if (const auto* curve = dynamic_cast<const PointListElement*>(e.get())) {
            // The count comes first, then x and y of each point: three points give a 3 and six
            // floats.
            ar.WriteInt(qint32(curve->Points().size()));
            for (const QPointF& p : curve->Points()) {
                ar.WriteFloat(float(p.x()));
                ar.WriteFloat(float(p.y()));
            }
        }
        if (const auto* picture = dynamic_cast<const CBtImage*>(e.get()))
            PixelRecord::Write(ar, picture->m_picture);
        if (const auto* background = dynamic_cast<const CBkgImage*>(e.get()))
            PixelRecord::Write(ar, background->m_picture);
    }
    for (QRgb c : doc.m_background)
        ar.WriteColor(c);
    ar.WriteInt(0x5A5A5A5A); // the unused int
    ar.WriteInt(doc.SectionWidth());
    ar.WriteInt(doc.SectionHeight());
    // Without the fold type the card ends after the section height.
    if (withFoldType)
        ar.WriteInt(doc.FoldType());
    ar.Close();
    return bytes;
}

} // namespace SampleCards
