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

namespace {

// Graphics device interface constants the records carry.
constexpr int kIsotropic = 7;
constexpr int kDefaultFontHeight = 12; // logical units, when a record names none
// Letters larger than this on the output, in pixels, are filled as outlines.
constexpr qreal kLargestLetterPicture = 256;
constexpr quint16 kPenNull = 5;
constexpr quint16 kBrushNull = 1;
constexpr quint16 kBrushHatched = 2;
constexpr int kTextAlignUpdate = 0x0001;
constexpr int kTextAlignHorizontal = 0x0006;      // left 0, right 2, centre 6
constexpr int kTextAlignVertical = 0x0018;        // top 0, bottom 8, baseline 24
constexpr quint16 kExtTextRect = 0x0002 | 0x0004; // opaque or clipped
constexpr quint32 kRopSrcAnd = 0x008800C6;
constexpr quint32 kRopSrcPaint = 0x00EE0086;
constexpr quint32 kRopSrcInvert = 0x00660046;
constexpr quint32 kRopBlackness = 0x00000042;
constexpr quint32 kRopWhiteness = 0x00FF0062;

QColor colorRef(quint32 ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

QPointF pointAt(const MetaFileRecord& r, qsizetype offset) // stored y, then x
{
    return QPointF(r.S16(offset + 2), r.S16(offset));
}

Qt::BrushStyle hatchStyle(quint16 hatch)
{
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// The parametric angle Qt's arcs take for the point of an ellipse's outline
// that lies on the ray from its centre through `p`.
qreal arcAngle(const QRectF& box, QPointF p)
{
    const QPointF d = p - box.center();
    return qRadiansToDegrees(std::atan2(-d.y() * box.width(), d.x() * box.height()));
}

} // namespace

MetaFilePlayer::MetaFilePlayer(const CMetaFile& metafile, QRect frame, QSize size)
    : m_metafile(metafile), m_frame(frame), m_size(size)
{
    m_state.pen.kind = Object::Kind::Pen;
    m_state.pen.pen = QPen(Qt::black, 0);
    m_state.pen.cosmeticPen = true;
    m_state.brush.kind = Object::Kind::Brush;
    m_state.brush.brush = QBrush(Qt::white);
    m_state.font.kind = Object::Kind::Font;
    m_state.windowOrg = m_state.viewportOrg = m_frame.topLeft();
    m_state.windowExt = m_state.viewportExt = QPointF(m_frame.width(), m_frame.height());
}

void MetaFilePlayer::Play(QPainter& painter)
{
    m_painter = &painter;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    UpdateTransform();
    const QByteArray& bytes = m_metafile.Bytes();
    for (const CMetaFile::Record& rec : m_metafile.Records()) {
        const MetaFileRecord record(rec.function, bytes.constData() + rec.offset, rec.size);
        Dispatch(record);
    }
    // States the records saved and never restored go with the painter.
    while (!m_saved.empty()) {
        m_saved.pop_back();
        painter.restore();
    }
    m_painter = nullptr;
}

void MetaFilePlayer::UpdateTransform()
{
    if (m_frame.isEmpty()) {
        m_painter->setWorldTransform(QTransform());
        return;
    }
    // The window maps onto the viewport, both in the frame's units; the frame
    // then fills the picture.
    const State& s = m_state;
    auto ratio = [](qreal num, qreal den) { return den == 0 ? 1.0 : num / den; };
    qreal sx = ratio(s.viewportExt.x(), s.windowExt.x());
    qreal sy = ratio(s.viewportExt.y(), s.windowExt.y());
    if (s.mapMode == kIsotropic) {
        const qreal k = std::min(std::abs(sx), std::abs(sy));
        sx = sx < 0 ? -k : k;
        sy = sy < 0 ? -k : k;
    }
    QTransform t;
    t.scale(m_size.width() / m_frame.width(), m_size.height() / m_frame.height());
    t.translate(s.viewportOrg.x() - m_frame.left(), s.viewportOrg.y() - m_frame.top());
    t.scale(sx, sy);
    t.translate(-s.windowOrg.x(), -s.windowOrg.y());
    m_painter->setWorldTransform(t);
}

void MetaFilePlayer::Dispatch(const MetaFileRecord& r)
{
    State& s = m_state;
    switch (r.Function()) {
    case MetaFn::SaveDC:
        SaveState();
        break;
    case MetaFn::RestoreDC:
        RestoreState(r.S16(0));
        break;
    case MetaFn::SetMapMode:
        s.mapMode = r.U16(0);
        UpdateTransform();
        break;
    case MetaFn::SetWindowOrg:
        s.windowOrg = pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetWindowExt:
        s.windowExt = pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetViewportOrg:
        s.viewportOrg = pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetViewportExt:
        s.viewportExt = pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::OffsetWindowOrg:
        s.windowOrg += pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::OffsetViewportOrg:
        s.viewportOrg += pointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::ScaleWindowExt:
    case MetaFn::ScaleViewportExt: {
        // yDenom, yNum, xDenom, xNum
        const int yd = r.S16(0), yn = r.S16(2), xd = r.S16(4), xn = r.S16(6);
        if (xd == 0 || yd == 0)
            break;
        QPointF& ext = r.Function() == MetaFn::ScaleWindowExt ? s.windowExt : s.viewportExt;
        ext = QPointF(ext.x() * xn / xd, ext.y() * yn / yd);
        UpdateTransform();
        break;
    }
    case MetaFn::SetBkColor:
        s.bkColor = colorRef(r.U32(0));
        break;
    case MetaFn::SetTextColor:
        s.textColor = colorRef(r.U32(0));
        break;
    case MetaFn::SetBkMode:
        s.opaqueBackground = r.U16(0) == 2;
        break;
    case MetaFn::SetPolyFillMode:
        s.fillRule = r.U16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case MetaFn::SetTextAlign:
        s.textAlign = r.U16(0);
        break;
    case MetaFn::CreatePenIndirect:
        CreateObject(MakePen(r));
        break;
    case MetaFn::CreateBrushIndirect:
        CreateObject(MakeBrush(r));
        break;
    case MetaFn::CreateFontIndirect:
        CreateObject(MakeFont(r));
        break;
    case MetaFn::DibCreatePatternBrush: {
        Object brush;
        brush.kind = Object::Kind::Brush;
        // style, colour usage, then a device-independent bitmap
        const QImage pattern = MetaFileBitmap::Decode(r.Bytes(4, r.Size() - 4), 1 << 20);
        brush.brush = pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern);
        CreateObject(brush);
        break;
    }
    case MetaFn::CreatePalette:
    case MetaFn::CreatePatternBrush:
    case MetaFn::CreateRegion:
        CreateObject(Object{});
        break;
    case MetaFn::SelectObject:
        SelectObject(r.U16(0));
        break;
    case MetaFn::DeleteObject:
        DeleteObject(r.U16(0));
        break;
    case MetaFn::MoveTo:
        s.position = pointAt(r, 0);
        break;
    case MetaFn::LineTo: {
        const QPointF to = pointAt(r, 0);
        if (r.Ok() && CountPoints(2)) {
            QPainterPath path(s.position);
            path.lineTo(to);
            StrokeAndFill(path, false);
        }
        s.position = to;
        break;
    }
    case MetaFn::Rectangle:
    case MetaFn::Ellipse: {
        const QRectF box = RectParams(r, 0);
        if (!r.Ok() || !CountPoints(4))
            break;
        QPainterPath path;
        if (r.Function() == MetaFn::Rectangle)
            path.addRect(box);
        else
            path.addEllipse(box);
        StrokeAndFill(path, true);
        break;
    }
    case MetaFn::RoundRect: {
        // height, width of the corner ellipse, then the rectangle
        const qreal h = r.S16(0), w = r.S16(2);
        const QRectF box = RectParams(r, 4);
        if (!r.Ok() || !CountPoints(8))
            break;
        QPainterPath path;
        path.addRoundedRect(box, std::abs(w) / 2, std::abs(h) / 2);
        StrokeAndFill(path, true);
        break;
    }
    case MetaFn::Arc:
    case MetaFn::Pie:
    case MetaFn::Chord:
        DrawArc(r, r.Function());
        break;
    case MetaFn::Polygon:
    case MetaFn::Polyline:
        DrawPolygon(r, r.Function() == MetaFn::Polygon);
        break;
    case MetaFn::PolyPolygon:
        DrawPolyPolygon(r);
        break;
    case MetaFn::TextOut: {
        const int count = r.S16(0);
        if (count <= 0)
            break;
        const QByteArray text = r.Bytes(2, count);
        const qsizetype after = 2 + ((count + 1) & ~1);
        const QPointF at = pointAt(r, after);
        if (r.Ok())
            DrawText(at, text);
        break;
    }
    case MetaFn::ExtTextOut: {
        const QPointF at = pointAt(r, 0);
        const int count = r.S16(4);
        const quint16 options = r.U16(6);
        const qsizetype textAt = 8 + ((options & kExtTextRect) ? 8 : 0);
        if (count <= 0)
            break;
        const QByteArray text = r.Bytes(textAt, count);
        if (r.Ok())
            DrawText(at, text);
        break;
    }
    case MetaFn::SetPixel: {
        const QColor color = colorRef(r.U32(0));
        const QPointF at = pointAt(r, 4);
        if (r.Ok() && CountPoints(1)) {
            m_painter->fillRect(QRectF(at, QSizeF(1, 1)), color);
            NoteDrawn(QRectF(at, QSizeF(1, 1)));
        }
        break;
    }
    case MetaFn::StretchDib:
        DrawBitmap(r, true, true);
        break;
    case MetaFn::DibStretchBlt:
        DrawBitmap(r, true, false);
        break;
    case MetaFn::DibBitBlt:
        DrawBitmap(r, false, false);
        break;
    case MetaFn::PatBlt:
        PatBlt(r);
        break;
    case MetaFn::IntersectClipRect:
        ClipRect(r, true);
        break;
    case MetaFn::ExcludeClipRect:
        ClipRect(r, false);
        break;
    case MetaFn::SelectClipRegion:
        m_painter->setClipping(false);
        break;
    default:
        break; // palettes, escapes, stretch modes and the rest draw nothing
    }
}

void MetaFilePlayer::CreateObject(Object object)
{
    // A new object takes the lowest free slot of the table.
    for (auto& slot : m_objects) {
        if (!slot) {
            slot = std::move(object);
            return;
        }
    }
    if (int(m_objects.size()) < CMetaFile::kMaxObjects)
        m_objects.push_back(std::move(object));
}

void MetaFilePlayer::SelectObject(int index)
{
    if (index < 0 || index >= int(m_objects.size()) || !m_objects[index])
        return;
    const Object& o = *m_objects[index];
    switch (o.kind) {
    case Object::Kind::Pen:
        m_state.pen = o;
        break;
    case Object::Kind::Brush:
        m_state.brush = o;
        break;
    case Object::Kind::Font:
        m_state.font = o;
        break;
    case Object::Kind::Other:
        break;
    }
}

void MetaFilePlayer::DeleteObject(int index)
{
    if (index >= 0 && index < int(m_objects.size()))
        m_objects[index].reset();
}

void MetaFilePlayer::SaveState()
{
    if (int(m_saved.size()) >= kMaxSavedStates)
        return;
    m_saved.push_back(m_state);
    m_painter->save();
}

void MetaFilePlayer::RestoreState(int which)
{
    // Negative: that many steps back; positive: the state saved as number
    // `which` (the first save is 1).
    const int depth = int(m_saved.size());
    const int target = which < 0 ? depth + which : which - 1;
    if (which == 0 || target < 0 || target >= depth)
        return;
    while (int(m_saved.size()) > target) {
        m_state = m_saved.back();
        m_saved.pop_back();
        m_painter->restore();
    }
    UpdateTransform();
}

MetaFilePlayer::Object MetaFilePlayer::MakePen(const MetaFileRecord& r) const
{
    Object o;
    o.kind = Object::Kind::Pen;
    const quint16 style = r.U16(0);
    const int width = r.S16(2);
    const QColor color = colorRef(r.U32(6));
    if ((style & 0x0F) == kPenNull) {
        o.pen = QPen(Qt::NoPen);
        return o;
    }
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    const int dash = style & 0x0F;
    o.pen = QPen(color, std::abs(width), dash < 5 ? kStyles[dash] : Qt::SolidLine);
    o.cosmeticPen = width == 0;
    o.pen.setCapStyle((style & 0x0F00) == 0x0100   ? Qt::SquareCap
                      : (style & 0x0F00) == 0x0200 ? Qt::FlatCap
                                                   : Qt::RoundCap);
    o.pen.setJoinStyle((style & 0xF000) == 0x1000   ? Qt::BevelJoin
                       : (style & 0xF000) == 0x2000 ? Qt::MiterJoin
                                                    : Qt::RoundJoin);
    return o;
}

MetaFilePlayer::Object MetaFilePlayer::MakeBrush(const MetaFileRecord& r) const
{
    Object o;
    o.kind = Object::Kind::Brush;
    const quint16 style = r.U16(0);
    const QColor color = colorRef(r.U32(2));
    if (style == kBrushNull)
        o.brush = QBrush(Qt::NoBrush);
    else if (style == kBrushHatched)
        o.brush = QBrush(color, hatchStyle(r.U16(6)));
    else
        o.brush = QBrush(color);
    return o;
}

MetaFilePlayer::Object MetaFilePlayer::MakeFont(const MetaFileRecord& r) const
{
    Object o;
    o.kind = Object::Kind::Font;
    o.fontHeight = r.S16(0);
    o.escapement = r.S16(4);
    const int weight = r.S16(8);
    QByteArray face = r.Bytes(18, std::min<qsizetype>(32, std::max<qsizetype>(0, r.Size() - 18)));
    face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
    QFont font(face.isEmpty() ? QStringLiteral("Arial") : Ansi::decode(face));
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 1, 1000)));
    font.setItalic(r.U8(10) != 0);
    font.setUnderline(r.U8(11) != 0);
    font.setStrikeOut(r.U8(12) != 0);
    o.font = font;
    return o;
}

bool MetaFilePlayer::CountPoints(qint64 points)
{
    m_points += points;
    return m_points <= kMaxPoints;
}

void MetaFilePlayer::NoteDrawn(const QRectF& logical)
{
    m_drawn |= m_painter->worldTransform().mapRect(logical);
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
            s.brush.brush.style() <= Qt::DiagCrossPattern)
            m_painter->fillPath(filled, s.bkColor);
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
    const QPointF end = pointAt(r, 0);
    const QPointF start = pointAt(r, 4);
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
    if (s.opaqueBackground)
        m_painter->fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), s.bkColor);
    // The font engine makes a picture of each letter at the size it lands
    // on the output, and fails on (or crashes in) one thousands of pixels
    // across, which a window stretched far more one way than the other
    // gives a letter of any height. Such letters are filled as outlines.
    const QTransform device = m_painter->deviceTransform();
    const qreal stretch = std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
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
    const QPointF sourceCorner = pointAt(r, at);
    at += 4;
    // A blit without a bitmap has one more word here and fills with the brush.
    const bool noBitmap = !withColorUsage && r.Size() == (r.Function() >> 8) * 2;
    if (noBitmap)
        at += 2;
    const QSizeF size(r.S16(at + 2), r.S16(at));
    const QPointF corner = pointAt(r, at + 4);
    at += 8;
    if (!r.Ok())
        return;
    QRectF target(corner, size);
    if (noBitmap) {
        m_painter->fillRect(target.normalized(), m_state.brush.brush);
        NoteDrawn(target.normalized());
        return;
    }
    const qint64 budget = kMaxBitmapPixels - m_bitmapPixels;
    QImage image = MetaFileBitmap::Decode(r.Bytes(at, r.Size() - at), budget);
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
    const QPointF corner = pointAt(r, 8);
    if (!r.Ok())
        return;
    const QRectF area = QRectF(corner, size).normalized();
    NoteDrawn(area);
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
