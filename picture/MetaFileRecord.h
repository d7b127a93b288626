/*
 * Reads little-endian fields at byte offsets from one record's parameter block and names the
 * numbers that tell records apart. The integer readers and Bytes go through Has and share one
 * failure flag, which fail() clears. A drawing method can therefore read a run of fields without
 * testing each one, then ask Ok() once before it uses them. The MetaFn constants are values to
 * compare with Function().
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

// One record of a Windows metafile: its function number and its parameter
// bytes. Every read is checked against the record's own length; a read past
// the end marks the record bad and gives 0, so a short record never reads
// into its neighbour.
class MetaFileRecord
{
public:
    // Keeps the pointer without copying, so the parameter buffer must outlive the record. The size
    // is in bytes.
    MetaFileRecord(quint16 function, const char* params, qsizetype size)
        : m_function(function), m_params(params), m_size(size)
    {
    }

    quint16 Function() const { return m_function; }
    qsizetype Size() const { return m_size; }
    // Speaks only for the reads made so far, so ask after the last one. Once false it stays false;
    // a failed Has() alone does not change it.
    bool Ok() const { return m_ok; }
    // True when `bytes` more bytes from `offset` lie inside the record.
    bool Has(qsizetype offset, qsizetype bytes) const
    {
        // Subtracting from the size, after the offset is known to fit, avoids the overflow that
        // offset + bytes could give. With a size of 10, offset 8 has room for 2 bytes, offset 9
        // does not, and offset 10 still accepts 0.
        return offset >= 0 && bytes >= 0 && offset <= m_size && bytes <= m_size - offset;
    }

    quint16 U16(qsizetype offset) const
    {
        if (!Has(offset, 2))
            return fail();
        return qFromLittleEndian<quint16>(m_params + offset);
    }
    // Reinterprets the same 16 bits as signed: bytes FE FF read as 65534 in U16 and as -2 here.
    qint16 S16(qsizetype offset) const { return qint16(U16(offset)); }
    quint32 U32(qsizetype offset) const
    {
        if (!Has(offset, 4))
            return fail();
        return qFromLittleEndian<quint32>(m_params + offset);
    }
    quint8 U8(qsizetype offset) const
    {
        if (!Has(offset, 1))
            return fail();
        return quint8(m_params[offset]);
    }
    // `bytes` bytes from `offset`, or an empty array when they are not there.
    QByteArray Bytes(qsizetype offset, qsizetype bytes) const
    {
        if (!Has(offset, bytes)) {
            fail();
            return QByteArray();
        }
        // Makes a deep copy, so the result stays valid after the record's buffer is gone.
        return QByteArray(m_params + offset, bytes);
    }

private:
    // Const because the readers are, which is why m_ok is mutable. The returned 0 converts
    // unchanged to each reader's type.
    quint16 fail() const
    {
        m_ok = false;
        return 0;
    }

    quint16 m_function;
    const char* m_params;
    qsizetype m_size;
    mutable bool m_ok = true;
};

// Record function numbers of the records the player knows.
namespace MetaFn {
inline constexpr quint16 Eof = 0x0000;
inline constexpr quint16 SaveDC = 0x001E;
inline constexpr quint16 RealizePalette = 0x0035;
inline constexpr quint16 CreatePalette = 0x00F7;
inline constexpr quint16 SetBkMode = 0x0102;
inline constexpr quint16 SetMapMode = 0x0103;
inline constexpr quint16 SetRop2 = 0x0104;
inline constexpr quint16 SetPolyFillMode = 0x0106;
inline constexpr quint16 SetStretchBltMode = 0x0107;
inline constexpr quint16 RestoreDC = 0x0127;
inline constexpr quint16 SelectClipRegion = 0x012C;
inline constexpr quint16 SelectObject = 0x012D;
inline constexpr quint16 SetTextAlign = 0x012E;
inline constexpr quint16 DibCreatePatternBrush = 0x0142;
inline constexpr quint16 DeleteObject = 0x01F0;
inline constexpr quint16 CreatePatternBrush = 0x01F9;
inline constexpr quint16 SetBkColor = 0x0201;
inline constexpr quint16 SetTextColor = 0x0209;
inline constexpr quint16 SetWindowOrg = 0x020B;
inline constexpr quint16 SetWindowExt = 0x020C;
inline constexpr quint16 SetViewportOrg = 0x020D;
inline constexpr quint16 SetViewportExt = 0x020E;
inline constexpr quint16 OffsetWindowOrg = 0x020F;
inline constexpr quint16 OffsetViewportOrg = 0x0211;
inline constexpr quint16 LineTo = 0x0213;
inline constexpr quint16 MoveTo = 0x0214;
inline constexpr quint16 SelectPalette = 0x0234;
inline constexpr quint16 CreatePenIndirect = 0x02FA;
inline constexpr quint16 CreateFontIndirect = 0x02FB;
inline constexpr quint16 CreateBrushIndirect = 0x02FC;
inline constexpr quint16 Polygon = 0x0324;
inline constexpr quint16 Polyline = 0x0325;
inline constexpr quint16 ScaleWindowExt = 0x0410;
inline constexpr quint16 ScaleViewportExt = 0x0412;
inline constexpr quint16 ExcludeClipRect = 0x0415;
inline constexpr quint16 IntersectClipRect = 0x0416;
inline constexpr quint16 Ellipse = 0x0418;
inline constexpr quint16 Rectangle = 0x041B;
inline constexpr quint16 SetPixel = 0x041F;
inline constexpr quint16 TextOut = 0x0521;
inline constexpr quint16 PolyPolygon = 0x0538;
inline constexpr quint16 RoundRect = 0x061C;
inline constexpr quint16 PatBlt = 0x061D;
inline constexpr quint16 CreateRegion = 0x06FF;
// DrawArc branches on these: an Arc stays open and unfilled, a Pie starts from the centre, and any
// other kind is closed straight across.
inline constexpr quint16 Arc = 0x0817;
inline constexpr quint16 Pie = 0x081A;
inline constexpr quint16 Chord = 0x0830;
// The high byte is used as a length in words: DrawBitmap takes a blit of exactly twice that many
// bytes as having no bitmap, here 9 * 2 = 18.
inline constexpr quint16 DibBitBlt = 0x0940;
inline constexpr quint16 ExtTextOut = 0x0A32;
inline constexpr quint16 DibStretchBlt = 0x0B41;
inline constexpr quint16 StretchDib = 0x0F43;
} // namespace MetaFn
