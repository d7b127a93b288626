#include "picture/MetaFilePlayer.h"

#include "picture/CMetaFile.h"
#include "picture/MetaFileBitmap.h"
#include "picture/MetaFileRecord.h"
#include "platform/Ansi.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

// The drawing records: shapes, text and bitmaps with the current pen, brush
// and font.

namespace {

constexpr int kDefaultFontHeight = 12; // logical units, when a record names none
// Letters larger than this on the output, in pixels, are filled as outlines.
constexpr qreal kLargestLetterPicture = 256;
constexpr int kTextAlignUpdate = 0x0001;
constexpr int kTextAlignHorizontal = 0x0006; // left 0, right 2, centre 6
constexpr int kTextAlignVertical = 0x0018;   // top 0, bottom 8, baseline 24
constexpr quint32 kRopSrcAnd = 0x008800C6;
constexpr quint32 kRopSrcPaint = 0x00EE0086;
constexpr quint32 kRopSrcInvert = 0x00660046;
constexpr quint32 kRopBlackness = 0x00000042;
constexpr quint32 kRopWhiteness = 0x00FF0062;

// The parametric angle Qt's arcs take for the point of an ellipse's outline
// that lies on the ray from its centre through `p`.
qreal arcAngle(const QRectF& box, QPointF p)
{
    const QPointF d = p - box.center();
    return qRadiansToDegrees(std::atan2(-d.y() * box.width(), d.x() * box.height()));
}

} // namespace

bool MetaFilePlayer::CountPoints(qint64 points)
{
    m_points += points;
    return m_points <= kMaxPoints;
}

void MetaFilePlayer::NoteDrawn(const QRectF& logical)
{
    m_drawn |= m_painter->worldTransform().mapRect(logical);
}

bool MetaFilePlayer::AffordFill(const QRectF& logical)
{
    if (!m_budget.Fill(m_painter->worldTransform().mapRect(logical)))
        m_overBudget = true;
    return !m_overBudget;
}

bool MetaFilePlayer::AffordStroke(const QPainterPath& path, const QPen& pen)
{
    const QTransform& t = m_painter->worldTransform();
    const QPainterPath onPicture = t.map(path);
    const qreal scale = std::sqrt(std::abs(t.determinant()));
    const qreal width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale;
    const QRectF bounds = onPicture.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2);
    if (!m_budget.Stroke(bounds, onPicture.length(), width))
        m_overBudget = true;
    return !m_overBudget;
}

void MetaFilePlayer::StrokeAndFill(const QPainterPath& path, bool fill)
{
    const State& s = m_state;
    NoteDrawn(path.boundingRect());
    if (fill && s.brush.brush.style() != Qt::NoBrush) {
        QPainterPath filled = path;
        filled.setFillRule(s.fillRule);
        // A hatch over an opaque background shows the background colour
        // between its lines.
        if (s.opaqueBackground && s.brush.brush.style() >= Qt::HorPattern &&
            s.brush.brush.style() <= Qt::DiagCrossPattern) {
            if (!AffordFill(path.boundingRect()))
                return;
            m_painter->fillPath(filled, s.bkColor);
        }
        if (!AffordFill(path.boundingRect()))
            return;
        m_painter->fillPath(filled, s.brush.brush);
    }
    if (s.pen.pen.style() == Qt::NoPen)
        return;
    QPen pen = s.pen.pen;
    // A pen thinner than a pixel of the picture still draws one pixel wide,
    // as on the screen.
    const qreal scale = std::sqrt(std::abs(m_painter->worldTransform().determinant()));
    if (s.pen.cosmeticPen || pen.widthF() * scale < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    }
    if (!AffordStroke(path, pen))
        return;
    m_painter->strokePath(path, pen);
}

QRectF MetaFilePlayer::RectParams(const MetaFileRecord& r, qsizetype offset) const
{
    // bottom, right, top, left
    const qreal bottom = r.S16(offset), right = r.S16(offset + 2);
    const qreal top = r.S16(offset + 4), left = r.S16(offset + 6);
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

bool MetaFilePlayer::ReadPolygon(const MetaFileRecord& r, qsizetype offset, int count, QPolygonF* polygon)
{
    if (count <= 0 || !r.Has(offset, qsizetype(count) * 4) || !CountPoints(count))
        return false;
    polygon->reserve(count);
    for (int i = 0; i < count; ++i)
        polygon->append(QPointF(r.S16(offset + 4 * i), r.S16(offset + 4 * i + 2)));
    return true;
}

void MetaFilePlayer::DrawPolygon(const MetaFileRecord& r, bool closed)
{
    QPolygonF polygon;
    if (!ReadPolygon(r, 2, r.S16(0), &polygon))
        return;
    QPainterPath path;
    path.addPolygon(polygon);
    if (closed)
        path.closeSubpath();
    StrokeAndFill(path, closed);
}

void MetaFilePlayer::DrawPolyPolygon(const MetaFileRecord& r)
{
    const int polygons = r.S16(0);
    if (polygons <= 0 || !r.Has(2, qsizetype(polygons) * 2))
        return;
    QPainterPath path;
    qsizetype at = 2 + qsizetype(polygons) * 2;
    for (int i = 0; i < polygons; ++i) {
        const int count = r.S16(2 + 2 * i);
        QPolygonF polygon;
        if (!ReadPolygon(r, at, count, &polygon))
            return;
        path.addPolygon(polygon);
        path.closeSubpath();
        at += qsizetype(count) * 4;
    }
    StrokeAndFill(path, true);
}

void MetaFilePlayer::DrawArc(const MetaFileRecord& r, int kind)
{
    // end point, start point (each y, x), then the bounding rectangle
    const QPointF end = PointAt(r, 0);
    const QPointF start = PointAt(r, 4);
    const QRectF box = RectParams(r, 8);
    if (!r.Ok() || box.isEmpty() || !CountPoints(16))
        return;
    const qreal from = arcAngle(box, start);
    qreal span = arcAngle(box, end) - from;
    // The device interface draws anticlockwise, all the way round when both
    // points lie on one ray.
    while (span <= 0)
        span += 360;
    QPainterPath path;
    if (kind == MetaFn::Pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, span);
    if (kind != MetaFn::Arc)
        path.closeSubpath();
    StrokeAndFill(path, kind != MetaFn::Arc);
}

void MetaFilePlayer::DrawText(QPointF at, const QByteArray& bytes)
{
    State& s = m_state;
    if (!CountPoints(bytes.size()))
        return;
    const QString text = Ansi::decode(bytes);
    QFont font = s.font.font;
    // Negative heights are the letters' own height, positive ones the cell's
    // (letters plus the room above them); zero is the default size.
    const int h = s.font.fontHeight;
    const qreal em = h == 0 ? kDefaultFontHeight : std::abs(h);
    font.setPixelSize(std::clamp(int(std::lround(em)), 1, 32767));
    if (h > 0) {
        const QFontMetricsF cell(font);
        const qreal full = cell.ascent() + cell.descent();
        if (full > 0)
            font.setPixelSize(std::clamp(int(std::lround(em * em / full)), 1, 32767));
    }
    const QFontMetricsF metrics(font);
    if ((s.textAlign & kTextAlignUpdate) != 0)
        at = s.position;
    const qreal width = metrics.horizontalAdvance(text);
    qreal dx = 0;
    switch (s.textAlign & kTextAlignHorizontal) {
    case 2:
        dx = -width;
        break;
    case 6:
        dx = -width / 2;
        break;
    default:
        break;
    }
    qreal dy = metrics.ascent(); // top
    if ((s.textAlign & kTextAlignVertical) == 8)
        dy = -metrics.descent();
    else if ((s.textAlign & kTextAlignVertical) == 24)
        dy = 0;
    m_painter->save();
    m_painter->translate(at);
    if (s.font.escapement != 0)
        m_painter->rotate(-s.font.escapement / 10.0);
    m_painter->setFont(font);
    if (!AffordFill(QRectF(dx, dy - metrics.ascent(), width, metrics.height()))) {
        m_painter->restore();
        return;
    }
    if (s.opaqueBackground)
        m_painter->fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), s.bkColor);
    // The font engine makes a picture of each letter at the size it lands
    // on the output, and fails on (or crashes in) one thousands of pixels
    // across, which a window stretched far more one way than the other
    // gives a letter of any height. Such letters are filled as outlines.
    const QTransform device = m_painter->deviceTransform();
    const qreal stretch =
        std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    if (font.pixelSize() * stretch > kLargestLetterPicture) {
        QPainterPath outlines;
        outlines.addText(QPointF(dx, dy), font, text);
        m_painter->fillPath(outlines, s.textColor);
    } else {
        m_painter->setPen(s.textColor);
        m_painter->drawText(QPointF(dx, dy), text);
    }
    NoteDrawn(QRectF(dx, dy - metrics.ascent(), width, metrics.height()));
    m_painter->restore();
    if ((s.textAlign & kTextAlignUpdate) != 0)
        s.position = at + QPointF(dx == 0 ? width : 0, 0);
}

void MetaFilePlayer::DrawBitmap(const MetaFileRecord& r, bool stretch, bool withColorUsage)
{
    // Raster operation, then (stretching records) the source size, the
    // source corner, the destination size and corner, each y before x, and
    // the bitmap.
    const quint32 rop = r.U32(0);
    qsizetype at = 4;
    if (withColorUsage)
        at += 2;
    QSizeF source;
    if (stretch) {
        source = QSizeF(r.S16(at + 2), r.S16(at));
        at += 4;
    }
    const QPointF sourceCorner = PointAt(r, at);
    at += 4;
    // A blit without a bitmap has one more word here and fills with the brush.
    const bool noBitmap = !withColorUsage && r.Size() == (r.Function() >> 8) * 2;
    if (noBitmap)
        at += 2;
    const QSizeF size(r.S16(at + 2), r.S16(at));
    const QPointF corner = PointAt(r, at + 4);
    at += 8;
    if (!r.Ok())
        return;
    QRectF target(corner, size);
    if (!AffordFill(target.normalized()))
        return;
    if (noBitmap) {
        m_painter->fillRect(target.normalized(), m_state.brush.brush);
        NoteDrawn(target.normalized());
        return;
    }
    const qint64 budget = kMaxBitmapPixels - m_bitmapPixels;
    QImage image = MetaFileBitmap::Decode(r.Bytes(at, r.Size() - at), budget, m_cancel);
    if (image.isNull())
        return;
    m_bitmapPixels += qint64(image.width()) * image.height();
    if (!stretch)
        source = size;
    // Source rectangles count from the bitmap's top-left corner here;
    // clip-art nearly always names the whole bitmap.
    QRectF from(sourceCorner, source);
    from = from.normalized().intersected(QRectF(image.rect()));
    if (from.isEmpty())
        return;
    m_painter->save();
    switch (rop) {
    case kRopSrcAnd:
        m_painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case kRopSrcPaint:
        m_painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case kRopSrcInvert:
        m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        break;
    }
    // Negative sizes mirror the bitmap.
    m_painter->translate(target.center());
    m_painter->scale(target.width() < 0 ? -1 : 1, target.height() < 0 ? -1 : 1);
    const QRectF placed(-std::abs(target.width()) / 2, -std::abs(target.height()) / 2,
                        std::abs(target.width()), std::abs(target.height()));
    m_painter->drawImage(placed, image, from);
    NoteDrawn(placed);
    m_painter->restore();
}

void MetaFilePlayer::PatBlt(const MetaFileRecord& r)
{
    // raster operation, height, width, y, x
    const quint32 rop = r.U32(0);
    const QSizeF size(r.S16(6), r.S16(4));
    const QPointF corner = PointAt(r, 8);
    if (!r.Ok())
        return;
    const QRectF area = QRectF(corner, size).normalized();
    NoteDrawn(area);
    if (!AffordFill(area))
        return;
    if (rop == kRopBlackness)
        m_painter->fillRect(area, Qt::black);
    else if (rop == kRopWhiteness)
        m_painter->fillRect(area, Qt::white);
    else
        m_painter->fillRect(area, m_state.brush.brush);
}

void MetaFilePlayer::ClipRect(const MetaFileRecord& r, bool intersect)
{
    const QRectF box = RectParams(r, 0);
    if (!r.Ok())
        return;
    if (intersect) {
        m_painter->setClipRect(box, Qt::IntersectClip);
        return;
    }
    // Everything but the rectangle: the picture's whole area, in logical
    // units, less the box.
    const QRectF all = m_painter->worldTransform().inverted().mapRect(QRectF(QPointF(), m_size));
    QPainterPath rest;
    rest.addRect(all.united(box));
    QPainterPath hole;
    hole.addRect(box);
    m_painter->setClipPath(rest.subtracted(hole), Qt::IntersectClip);
}
