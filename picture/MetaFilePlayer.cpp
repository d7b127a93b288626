/*
 * Plays a metafile's records in order onto a QPainter. Play hands each record to Dispatch, which
 * changes the drawing state, edits the object table or draws with the state as it stands. m_state
 * carries pen, brush, font, mapping, colours and position from one record to the next, and its
 * saved copies move in step with the painter's own save stack. Changes to the mapping reach the
 * painter at once through UpdateTransform, so drawing records can use their raw coordinates.
 * m_painter is set only while Play runs, and the methods that map or draw depend on it.
 */
#include "picture/MetaFilePlayer.h"

#include "picture/CMetaFile.h"
#include "picture/MetaFileBitmap.h"
#include "picture/MetaFileRecord.h"
#include "platform/Ansi.h"
#include "platform/CancelFlag.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Graphics device interface constants the records carry.
constexpr int kIsotropic = 7;
constexpr quint16 kPenNull = 5;
constexpr quint16 kBrushNull = 1;
constexpr quint16 kBrushHatched = 2;
constexpr quint16 kExtTextRect = 0x0002 | 0x0004; // opaque or clipped

QColor colorRef(quint32 ref)
{
    // Red sits in the low byte: 0x000080FF gives red 255, green 128 and blue 0. The top byte is
    // ignored.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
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
        // Covers hatch 5 as well as numbers out of range.
        return Qt::DiagCrossPattern;
    }
}

} // namespace

QPointF MetaFilePlayer::PointAt(const MetaFileRecord& r, qsizetype offset)
{
    return QPointF(r.S16(offset + 2), r.S16(offset)); // stored y, then x
}

MetaFilePlayer::MetaFilePlayer(const CMetaFile& metafile, QRect frame, QSize size, const CancelFlag* cancel)
    : m_metafile(metafile), m_frame(frame), m_size(size), m_cancel(cancel),
      m_budget(frame.isEmpty() ? QSize() : size)
{
    // This is what records draw with until they select something else: a black hairline and a
    // white fill. Window and viewport both start as the frame, so the frame fills the picture. An
    // empty frame gives the budget an empty size, which means no limit.
    m_state.pen.kind = Object::Kind::Pen;
    m_state.pen.pen = QPen(Qt::black, 0);
    m_state.pen.cosmeticPen = true;
    m_state.brush.kind = Object::Kind::Brush;
    m_state.brush.brush = QBrush(Qt::white);
    m_state.font.kind = Object::Kind::Font;
    m_state.windowOrg = m_state.viewportOrg = m_frame.topLeft();
    m_state.windowExt = m_state.viewportExt = QPointF(m_frame.width(), m_frame.height());
}

CMetaFile::Played MetaFilePlayer::Play(QPainter& painter)
{
    m_painter = &painter;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter needs a mapping before the first record, since a file may draw without setting a
    // window.
    UpdateTransform();
    CMetaFile::Played played = CMetaFile::Played::Whole;
    const QByteArray& bytes = m_metafile.Bytes();
    for (const CMetaFile::Record& rec : m_metafile.Records()) {
        // Asked once for each record; pattern bitmaps get m_cancel as well, so that a long decode
        // can stop within a record.
        if (CancelFlag::IsSet(m_cancel)) {
            played = CMetaFile::Played::Cancelled;
            break;
        }
        const MetaFileRecord record(rec.function, bytes.constData() + rec.offset, rec.size);
        Dispatch(record);
        // Tested after the record, so the one that sets m_overBudget is the last one played.
        if (m_overBudget) {
            played = CMetaFile::Played::TooMuchDrawing;
            break;
        }
    }
    // States the records saved and never restored go with the painter.
    while (!m_saved.empty()) {
        // This also runs after an early end and hands the caller's painter back balanced. m_state
        // and the object table are not reset, so a second Play would go on from where this one
        // ended.
        m_saved.pop_back();
        painter.restore();
    }
    m_painter = nullptr;
    return played;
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
    // A window extent of 0 would divide by zero; the scale is then taken as 1.
    auto ratio = [](qreal num, qreal den) { return den == 0 ? 1.0 : num / den; };
    qreal sx = ratio(s.viewportExt.x(), s.windowExt.x());
    qreal sy = ratio(s.viewportExt.y(), s.windowExt.y());
    if (s.mapMode == kIsotropic) {
        // Both axes take the smaller scale but keep their own sign, so a flipped axis stays
        // flipped: 0.5 and -0.25 become 0.25 and -0.25.
        const qreal k = std::min(std::abs(sx), std::abs(sy));
        sx = sx < 0 ? -k : k;
        sy = sy < 0 ? -k : k;
    }
    // QTransform applies the step added last first, so read these from the bottom up: off the
    // window origin, scale, onto the viewport origin, up to the picture's size. With a frame of
    // 100 x 50 at the origin, the viewport still equal to it, a window extent of 400 x 200 and a
    // picture of 200 x 100, the point (40, 20) becomes (10, 5) and ends at (20, 10).
    QTransform t;
    t.scale(m_size.width() / m_frame.width(), m_size.height() / m_frame.height());
    t.translate(s.viewportOrg.x() - m_frame.left(), s.viewportOrg.y() - m_frame.top());
    t.scale(sx, sy);
    t.translate(-s.windowOrg.x(), -s.windowOrg.y());
    m_painter->setWorldTransform(t);
}

void MetaFilePlayer::Dispatch(const MetaFileRecord& r)
{
    // The cases that draw in place read their parameters first and ask r.Ok() afterwards, before
    // anything is painted.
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
        s.windowOrg = PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetWindowExt:
        s.windowExt = PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetViewportOrg:
        s.viewportOrg = PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::SetViewportExt:
        s.viewportExt = PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::OffsetWindowOrg:
        s.windowOrg += PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::OffsetViewportOrg:
        s.viewportOrg += PointAt(r, 0);
        UpdateTransform();
        break;
    case MetaFn::ScaleWindowExt:
    case MetaFn::ScaleViewportExt: {
        // yDenom, yNum, xDenom, xNum
        const int yd = r.S16(0), yn = r.S16(2), xd = r.S16(4), xn = r.S16(6);
        // A zero divisor on either axis leaves both as they were. Otherwise an extent of 100
        // scaled by 3 over 2 becomes 150.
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
        const QImage pattern = MetaFileBitmap::Decode(r.Bytes(4, r.Size() - 4), 1 << 20, m_cancel);
        // An undecodable pattern still becomes a brush, plain gray: leaving it out would shift the
        // slots of the objects created after it.
        brush.brush = pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern);
        CreateObject(brush);
        break;
    }
    case MetaFn::CreatePalette:
    case MetaFn::CreatePatternBrush:
    case MetaFn::CreateRegion:
        // These objects are not drawn with, but each must take a slot, because later records name
        // objects by slot number.
        CreateObject(Object{});
        break;
    case MetaFn::SelectObject:
        SelectObject(r.U16(0));
        break;
    case MetaFn::DeleteObject:
        DeleteObject(r.U16(0));
        break;
    case MetaFn::MoveTo:
        s.position = PointAt(r, 0);
        break;
    case MetaFn::LineTo: {
        const QPointF to = PointAt(r, 0);
        if (r.Ok() && CountPoints(2)) {
            QPainterPath path(s.position);
            path.lineTo(to);
            StrokeAndFill(path, false);
        }
        // The position moves on even when no line was drawn, so that the next LineTo starts from
        // this record's point.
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
        // The record gives the corner ellipse's full width and height, while Qt takes radii, hence
        // the halves.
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
        // The text is padded to an even length and its position follows: 5 characters take 6
        // bytes, which puts the point at byte 8.
        const qsizetype after = 2 + ((count + 1) & ~1);
        const QPointF at = PointAt(r, after);
        if (r.Ok())
            DrawText(at, text);
        break;
    }
    case MetaFn::ExtTextOut: {
        const QPointF at = PointAt(r, 0);
        const int count = r.S16(4);
        const quint16 options = r.U16(6);
        // Opaque or clipped text has an 8-byte rectangle before the string, which then begins at
        // byte 16 instead of 8.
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
        const QPointF at = PointAt(r, 4);
        if (r.Ok() && CountPoints(1) && AffordFill(QRectF(at, QSizeF(1, 1)))) {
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
        // CreateRegion stores only a placeholder, so there is no shape to clip to; the record
        // turns clipping off whatever region it names.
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
    // Once the table is full a new object is dropped, which bounds the memory a file can take by
    // creating without deleting.
    if (int(m_objects.size()) < CMetaFile::kMaxObjects)
        m_objects.push_back(std::move(object));
}

void MetaFilePlayer::SelectObject(int index)
{
    if (index < 0 || index >= int(m_objects.size()) || !m_objects[index])
        return;
    // The state takes a copy, so deleting or refilling the slot later does not change what is
    // drawn with.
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
    // The slot is emptied, not erased, so the other objects keep their numbers and CreateObject
    // can fill it again.
    if (index >= 0 && index < int(m_objects.size()))
        m_objects[index].reset();
}

void MetaFilePlayer::SaveState()
{
    // Past the limit neither stack grows. The two must stay equally high, because RestoreState and
    // Play pop them together.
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
    // With three saves, -1 gives target 2 and undoes one of them, while 1 gives target 0 and
    // undoes all three. Zero and numbers beyond the saves change nothing.
    const int target = which < 0 ? depth + which : which - 1;
    if (which == 0 || target < 0 || target >= depth)
        return;
    // The painter goes back only one level at a time, so the levels in between are popped as well;
    // m_state ends as the copy saved at `target`. The object table is not part of this and stays
    // as it is.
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
    // Styles 0 to 4 pick from the table and others draw solid; caps and joins come from the higher
    // bits. A style of 0x2201 gives a dashed line with flat caps and mitred joins.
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
    // Styles other than null and hatched become a solid fill, and only a hatched brush reads the
    // hatch number.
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
    // Height and escapement are kept beside the font as the record gives them; the QFont itself
    // gets no size here.
    o.fontHeight = r.S16(0);
    o.escapement = r.S16(4);
    const int weight = r.S16(8);
    // The face name starts at byte 18 and takes at most 32 bytes. For a record that ends sooner
    // the length becomes 0, not negative.
    QByteArray face = r.Bytes(18, std::min<qsizetype>(32, std::max<qsizetype>(0, r.Size() - 18)));
    face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
    QFont font(face.isEmpty() ? QStringLiteral("Arial") : Ansi::decode(face));
    // A weight of 0 leaves the choice open and becomes the normal 400; the clamp keeps other
    // values within the range QFont accepts.
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 1, 1000)));
    font.setItalic(r.U8(10) != 0);
    font.setUnderline(r.U8(11) != 0);
    font.setStrikeOut(r.U8(12) != 0);
    o.font = font;
    return o;
}
