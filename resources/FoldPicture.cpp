/*
 * Paints a fold type as a small picture from a short description of it. ForFold gets the
 * description from drawingOf and then works from left to right: drawSheet with the fold and cut
 * lines, a straight arrow, and drawCard with a curved arrow for the way it opens. The helper
 * shaped sizes both rectangles, and arrowHead finishes both arrows. All of them use the same
 * painter, so each step sets the pen and brush it needs.
 */
#include "resources/FoldPicture.h"

#include "document/CardLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Decides in drawCard which curved arrow is drawn and where the page behind the front shows.
enum class Opens
{
    Sideways,
    Upwards,
    TurnedOver
};

// One row of the table in drawingOf. The rows are filled in by position, so fields must not be
// reordered without changing each row.
struct FoldDrawing
{
    bool landscapeSheet;
    bool verticalFold;
    bool horizontalFold;
    bool verticalCut;
    bool horizontalCut;
    bool landscapeCard;
    Opens opens;
};

// FoldHalfSide, for example, is a landscape sheet with one vertical fold, which gives an upright
// card that opens sideways. A fold type without a case of its own is drawn as the postcard.
FoldDrawing drawingOf(int fold)
{
    switch (fold) {
    case FoldQuarterSide:
        return {false, true, true, false, false, false, Opens::Sideways};
    case FoldQuarterTop:
        return {true, true, true, false, false, true, Opens::Upwards};
    case FoldHalfSide:
        return {true, true, false, false, false, false, Opens::Sideways};
    case FoldHalfTop:
        return {false, false, true, false, false, true, Opens::Upwards};
    case FoldNoteSide:
        return {false, true, false, false, true, false, Opens::Sideways};
    case FoldNoteTop:
        return {true, false, true, true, false, true, Opens::Upwards};
    default: // the postcard: one sheet, no fold
        return {false, false, false, false, false, false, Opens::TurnedOver};
    }
}

// A rectangle of the given shape centred in `box`.
QRectF shaped(const QRectF& box, bool landscape)
{
    // The box of 36 by 40 that ForFold passes for the sheet gives a long side of 36 and a short
    // side of 27.72, so either shape fits inside it.
    const qreal longSide = std::min(box.width(), box.height()) * 1.0;
    const qreal shortSide = longSide * 0.77; // a letter sheet
    const QSizeF size = landscape ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Draws two strokes of 4 pixels from the tip, turned 30 degrees to either side of the line back to
// `from`. Only the direction of `from` matters, not its distance, but the two points must differ.
void arrowHead(QPainter& p, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    QLineF a = back;
    a.setLength(4);
    a.setAngle(back.angle() + 30);
    QLineF b = back;
    b.setLength(4);
    b.setAngle(back.angle() - 30);
    p.drawLine(a);
    p.drawLine(b);
}

// Folds and cuts all run through the sheet's centre. No row of drawingOf has both on the same
// axis, so the red line does not cover a fold.
void drawSheet(QPainter& p, const QRectF& box, const FoldDrawing& d)
{
    const QRectF sheet = shaped(box, d.landscapeSheet);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    const QPointF c = sheet.center();
    p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    if (d.verticalFold)
        p.drawLine(QPointF(c.x(), sheet.top()), QPointF(c.x(), sheet.bottom()));
    if (d.horizontalFold)
        p.drawLine(QPointF(sheet.left(), c.y()), QPointF(sheet.right(), c.y()));
    p.setPen(QPen(QColor(220, 40, 40), 1, Qt::DotLine));
    if (d.verticalCut)
        p.drawLine(QPointF(c.x(), sheet.top()), QPointF(c.x(), sheet.bottom()));
    if (d.horizontalCut)
        p.drawLine(QPointF(sheet.left(), c.y()), QPointF(sheet.right(), c.y()));
}

void drawCard(QPainter& p, const QRectF& box, const FoldDrawing& d)
{
    // The margin turns a box of 36 by 40 into 32 by 36. It equals the shift of the page behind,
    // which therefore stays within the box.
    QRectF card = shaped(box.adjusted(2, 2, -2, -2), d.landscapeCard);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // The page behind the front shows the card is folded.
    if (d.opens != Opens::TurnedOver) {
        p.setBrush(QColor(230, 230, 230));
        // y grows downwards, so -2 lifts the page above the card. The front is painted over it
        // afterwards and leaves only a strip visible.
        p.drawRect(card.translated(d.opens == Opens::Sideways ? 2 : 0, d.opens == Opens::Upwards ? -2 : 0));
    }
    p.setBrush(QColor(255, 236, 200));
    p.drawRect(card);

    p.setPen(QPen(QColor(255, 128, 0), 1.5));
    // Without this the card's brush would still be set and drawPath would fill the area under the
    // curve.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    QPointF from, tip;
    switch (d.opens) {
    case Opens::Sideways: // the front swings open to the left, hinged on its left edge
        from = QPointF(card.right() - 2, card.center().y());
        tip = QPointF(card.left() - 3, card.center().y() - 1);
        path.moveTo(from);
        path.quadTo(QPointF(card.center().x(), card.top() - 6), tip);
        break;
    case Opens::Upwards: // the front swings up, hinged on its top edge
        from = QPointF(card.center().x(), card.bottom() - 2);
        tip = QPointF(card.center().x() + 1, card.top() - 3);
        path.moveTo(from);
        path.quadTo(QPointF(card.right() + 7, card.center().y()), tip);
        break;
    case Opens::TurnedOver: // front and back of one sheet: turned over on its side
        from = QPointF(card.right() + 1, card.top() + 4);
        tip = QPointF(card.right() + 1, card.bottom() - 4);
        path.moveTo(from);
        path.cubicTo(QPointF(card.right() + 9, card.top() + 8), QPointF(card.right() + 9, card.bottom() - 8),
                     tip);
        break;
    }
    p.drawPath(path);
    const qreal t = 0.95;
    // A point at 95 percent of the curve lies just before the tip, so the head follows the curve's
    // end and not the straight line from its start.
    arrowHead(p, tip, path.pointAtPercent(t));
}

} // namespace

namespace FoldPicture {

QPixmap ForFold(int foldType)
{
    QPixmap pixmap(kSize);
    // A new pixmap has undefined contents, so it has to be filled before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const FoldDrawing d = drawingOf(foldType);
    const qreal h = kSize.height();
    // The sheet's box spans x 0 to 36, the arrow 38 to 47 and the card's box 50 to 86. The 10
    // pixels left of the 96 give room for a curve that swings out to the right of the card.
    drawSheet(p, QRectF(0, 2, 36, h - 4), d);
    // The arrow from the sheet to the card.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(38, h / 2), QPointF(46, h / 2));
    arrowHead(p, QPointF(47, h / 2), QPointF(38, h / 2));
    drawCard(p, QRectF(50, 2, 36, h - 4), d);
    return pixmap;
}

} // namespace FoldPicture
