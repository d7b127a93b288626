// Drawing only reads an element: the fields that follow from others (the
// opacity in the colours, a curve's bounds, a picture's fill) are settled by
// the preparation pass, and an element draws the same picture before and
// after it.
#include "SampleCards.h"
#include "document/CardFile.h"
#include "elements/CElement.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage drawnFrame(const CElement& element)
{
    QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.8, 0.8);
    element.Draw(painter);
    return image;
}

// Every kind with fields that preparing changes: a see-through opacity, and
// the curves' rectangles away from their points' bounds.
QList<ElementPtr> unsettled()
{
    QList<ElementPtr> elements = SampleCards::EveryKind();
    for (const ElementPtr& e : elements) {
        e->m_opacity = 150;
        e->m_shadowOn = 1;
        e->m_rotation = 20;
        e->m_fillStyle = e->m_kind == Kind::Picture ? 0 : e->m_fillStyle;
        if (e->m_kind == Kind::FreehandLine || e->m_kind == Kind::ClosedCurve)
            e->MoveTo(CardRect(0, 0, 3, 3));
    }
    return elements;
}

// What a card file keeps of the element, and the colours with their alpha,
// which it does not.
QByteArray state(const ElementPtr& e)
{
    QByteArray bytes = CardFile::EncodeElements({e});
    for (const QRgb c : {e->m_lineColor, e->m_fillColor, e->m_fillColor2, e->m_textColor})
        bytes += QByteArray::number(c, 16) + ' ';
    return bytes;
}

} // namespace

TEST(DrawingFrame, DrawingWritesNothingIntoTheElement)
{
    for (const ElementPtr& e : unsettled()) {
        SCOPED_TRACE(e->ClassName());
        const QByteArray before = state(e);
        drawnFrame(*e);
        EXPECT_EQ(state(e), before);
        EXPECT_EQ(e->m_opacity, 150);
    }
}

TEST(DrawingFrame, PreparingChangesTheFieldsButNotThePicture)
{
    const QList<ElementPtr> elements = unsettled();
    for (const ElementPtr& e : elements) {
        SCOPED_TRACE(e->ClassName());
        const QImage unprepared = drawnFrame(*e);
        e->PrepareForDrawing();
        EXPECT_EQ(drawnFrame(*e), unprepared);
        // Preparing twice changes nothing more.
        const QByteArray once = state(e);
        e->PrepareForDrawing();
        EXPECT_EQ(state(e), once);
        if (e->m_kind != Kind::Background) {
            EXPECT_EQ(qAlpha(e->m_lineColor), 150);
        }
    }
}
