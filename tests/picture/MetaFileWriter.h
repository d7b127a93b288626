/*
 * Builds a metafile in memory as a run of little-endian records. The drawing calls lay out their
 * parameters and pass them, directly or through Words(), to Raw(), which puts the size and
 * function number in front, appends the record to m_records and returns the writer so that calls
 * can be chained. Bytes() then adds the headers in front and the end record behind. Records play
 * back in the order of the calls, so a pen, brush or font has to be created before Select() names
 * its index.
 */
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <initializer_list>

// Writes Windows metafiles for the tests, record by record. Parameters are
// given in the order the records store them (a rectangle as bottom, right,
// top, left; a point as y, x).
class MetaFileWriter
{
public:
    // Function numbers, as the format defines them.
    enum : quint16
    {
        SaveDC = 0x001E,
        SetBkMode = 0x0102,
        SetMapMode = 0x0103,
        SetPolyFillMode = 0x0106,
        RestoreDC = 0x0127,
        SelectObject = 0x012D,
        SetTextAlign = 0x012E,
        DeleteObject = 0x01F0,
        SetBkColor = 0x0201,
        SetTextColor = 0x0209,
        SetWindowOrg = 0x020B,
        SetWindowExt = 0x020C,
        SetViewportOrg = 0x020D,
        SetViewportExt = 0x020E,
        LineTo = 0x0213,
        MoveTo = 0x0214,
        CreatePenIndirect = 0x02FA,
        CreateFontIndirect = 0x02FB,
        CreateBrushIndirect = 0x02FC,
        Polygon = 0x0324,
        Polyline = 0x0325,
        Ellipse = 0x0418,
        Rectangle = 0x041B,
        TextOut = 0x0521,
        PolyPolygon = 0x0538,
        RoundRect = 0x061C,
        Arc = 0x0817,
        Pie = 0x081A,
        Chord = 0x0830,
        DibStretchBlt = 0x0B41,
        StretchDib = 0x0F43,
    };

    // Each int is cut to 16 bits, so a negative coordinate is stored in two's complement: -1
    // becomes 0xFFFF. `tail` takes what is not a plain word, such as a 32-bit colour or a face
    // name.
    MetaFileWriter& Words(quint16 function, std::initializer_list<int> words, const QByteArray& tail = {})
    {
        QByteArray body;
        for (int w : words)
            body += le16(quint16(w));
        body += tail;
        // Record sizes count 16-bit words. Without the zero byte Raw() would round an odd length
        // down and the next record would be looked for one byte early.
        if (body.size() % 2)
            body += '\0';
        return Raw(function, body);
    }
    // `body` is appended as it stands, so its length must be even.
    MetaFileWriter& Raw(quint16 function, const QByteArray& body)
    {
        // The size covers its own two words and the function word: an 8-byte body gives 3 + 4 = 7.
        const quint32 words = quint32(3 + body.size() / 2);
        m_records += le32(words) + le16(function) + body;
        m_largest = std::max(m_largest, words);
        return *this;
    }

    MetaFileWriter& Window(int x, int y, int w, int h)
    {
        Words(SetWindowOrg, {y, x});
        return Words(SetWindowExt, {h, w});
    }
    // The format stores the width as a point; the 0 is its unused y.
    MetaFileWriter& Pen(int style, int width, quint32 colorRef)
    {
        return Words(CreatePenIndirect, {style, width, 0}, le32(colorRef));
    }
    MetaFileWriter& Brush(int style, quint32 colorRef, int hatch = 0)
    {
        return Words(CreateBrushIndirect, {style}, le32(colorRef) + le16(quint16(hatch)));
    }
    MetaFileWriter& Font(int height, int weight, const QByteArray& face, int escapement = 0)
    {
        QByteArray tail(8, '\0');
        // At most 31 bytes of the name are kept, so the 32-byte field still ends in a zero.
        QByteArray name = face.left(31);
        name.resize(32, '\0');
        // The escapement goes in twice, the second time as the orientation, so the letters turn
        // with their line.
        return Words(CreateFontIndirect, {height, 0, escapement, escapement, weight}, tail + name);
    }
    // The index is the object's slot in the player's table: creation takes the lowest free slot,
    // counting from 0, and Delete() frees one for reuse. The writer does not track slots, so the
    // caller has to count them.
    MetaFileWriter& Select(int index) { return Words(SelectObject, {index}); }
    MetaFileWriter& Delete(int index) { return Words(DeleteObject, {index}); }
    // QRect's bottom() and right() are the last row and column inside, while the record wants the
    // edges just past them. QRect(10, 20, 30, 40) is stored as 60, 40, 20, 10.
    MetaFileWriter& Box(quint16 function, QRect r)
    {
        return Words(function, {r.bottom() + 1, r.right() + 1, r.top(), r.left()});
    }
    // Unlike single points in other records, the points of an array are stored x first.
    MetaFileWriter& Points(quint16 function, const QList<QPoint>& points)
    {
        QByteArray body = le16(quint16(points.size()));
        for (QPoint p : points)
            body += le16(quint16(p.x())) + le16(quint16(p.y()));
        return Raw(function, body);
    }
    MetaFileWriter& PolyPolygonOf(const QList<QList<QPoint>>& polygons)
    {
        QByteArray body = le16(quint16(polygons.size()));
        // The point counts of all polygons come before the first point. A triangle and a square
        // give 2, 3, 4 and then seven points: 17 words, a record of 20.
        for (const auto& p : polygons)
            body += le16(quint16(p.size()));
        for (const auto& p : polygons)
            for (QPoint q : p)
                body += le16(quint16(q.x())) + le16(quint16(q.y()));
        return Raw(PolyPolygon, body);
    }
    // Arc, chord or pie in `box` from the ray through `start` anticlockwise
    // to the ray through `end`.
    MetaFileWriter& ArcOf(quint16 function, QRect box, QPoint start, QPoint end)
    {
        return Words(function, {end.y(), end.x(), start.y(), start.x(), box.bottom() + 1, box.right() + 1,
                                box.top(), box.left()});
    }
    // The count is the text's real length, without the padding byte. "abc" stores 3, four bytes, y
    // and x: 5 words, a record of 8.
    MetaFileWriter& Text(int x, int y, const QByteArray& text)
    {
        QByteArray body = le16(quint16(text.size())) + text;
        if (body.size() % 2)
            body += '\0';
        return Raw(TextOut, body + le16(quint16(y)) + le16(quint16(x)));
    }
    // A 24-bit bitmap drawn into `target` with the stretching record given.
    MetaFileWriter& Bitmap(quint16 function, const QImage& image, QRect target)
    {
        QByteArray params = le32(0x00CC0020); // copy the source
        if (function == StretchDib)
            params += le16(0); // colours are RGB values
        // Source height and width, then a source origin of 0, 0: the whole image is drawn.
        params += le16(quint16(image.height())) + le16(quint16(image.width())) + le16(0) + le16(0);
        params += le16(quint16(target.height())) + le16(quint16(target.width())) + le16(quint16(target.y())) +
                  le16(quint16(target.x()));
        return Raw(function, params + Dib(image));
    }

    static QByteArray Dib(const QImage& image)
    {
        // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
        // This also keeps the length even, as Raw() needs.
        const int stride = (image.width() * 3 + 3) & ~3;
        QByteArray dib = le32(40) + le32(quint32(image.width())) + le32(quint32(image.height())) + le16(1) +
                         le16(24) + le32(0) + le32(quint32(stride * image.height())) + le32(2835) +
                         le32(2835) + le32(0) + le32(0);
        // A positive height in the header means bottom-up rows, so the last row is written first.
        // Pixels go in as blue, green, red, and alpha is dropped.
        for (int y = image.height() - 1; y >= 0; --y) {
            QByteArray row;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                row += char(qBlue(c));
                row += char(qGreen(c));
                row += char(qRed(c));
            }
            row.resize(stride, '\0');
            dib += row;
        }
        return dib;
    }

    // The metafile: a placeable header with `bounds` (when `inch` > 0), the
    // standard header and the records, ended.
    QByteArray Bytes(QRect bounds = QRect(), int inch = 0) const
    {
        // The end record, 3 words with function 0, goes into a local copy, so Bytes() leaves the
        // writer unchanged and more records can follow.
        const QByteArray records = m_records + le32(3) + le16(0);
        // The file size is in words and counts this 18-byte header and the records, but not the
        // placeable header. The object count is fixed at 64, whatever the records create.
        QByteArray header = le16(1) + le16(9) + le16(0x0300) + le32(quint32((18 + records.size()) / 2)) +
                            le16(64) + le32(m_largest) + le16(0);
        QByteArray placeable;
        if (inch > 0) {
            placeable = le32(0x9AC6CDD7) + le16(0) + le16(quint16(bounds.left())) +
                        le16(quint16(bounds.top())) + le16(quint16(bounds.right() + 1)) +
                        le16(quint16(bounds.bottom() + 1)) + le16(quint16(inch)) + le32(0);
            quint16 sum = 0;
            // The checksum is the XOR of the ten words before it, so it has to be worked out once
            // those 20 bytes are complete.
            for (int i = 0; i < 10; ++i)
                sum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
            placeable += le16(sum);
        }
        return placeable + header + records;
    }

    static QByteArray le16(quint16 v)
    {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray le32(quint32 v)
    {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    }

private:
    QByteArray m_records;
    // Starts at 3, the size of the end record, which does not pass through Raw().
    quint32 m_largest = 3;
};
