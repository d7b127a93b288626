/*
 * Gives the head as the closed outline and the eyes and mouth as strokes, which the base class
 * draws last, over the fill.
 */
#include "elements/CShapeSmile.h"

#include "elements/PathBuilder.h"
#include "elements/StrokeDrawing.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <cmath>

CShapeSmile::CShapeSmile()
{
    m_kind = Kind::Smile;
}

CShapeSmile::CShapeSmile(QPoint a, QPoint b) : CElement(Kind::Smile, a, b)
{
    m_fillStyle = 37;
    m_lineColor = 0xFF7F7F7F;
    m_fillColor = 0xFFFFFFFF;
    m_fillColor2 = 0xFFFFFF00;
}

QPainterPath CShapeSmile::OutlinePath(const QRectF& r) const
{
    return PathBuilder().Arc(r, 0, 360).Close();
}

void CShapeSmile::DrawStrokes(QPainter& painter, const QRectF& r, const QPen& pen) const
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath strokes;
    // Both eye sizes come from the width, so the eyes stay round in a flat rectangle.
    strokes.addEllipse(QRectF(x + 0.3 * w, y + 0.35 * h - w / 20, w / 10, w / 10));
    strokes.addEllipse(QRectF(x + 0.6 * w, y + 0.35 * h - w / 20, w / 10, w / 10));
    strokes.moveTo(x + w / 4, y + 0.6 * h);
    // Both control points coincide at 0.75 h, so the mouth dips to 0.7125 h in the middle.
    strokes.cubicTo(x + w / 2, y + 0.75 * h, x + w / 2, y + 0.75 * h, x + 3 * w / 4, y + 0.6 * h);
    StrokeDrawing::StrokePath(painter, strokes, pen);
}
