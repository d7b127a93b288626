#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

class QImage;

// A Windows metafile (.wmf), the format of much clip-art, read and played by
// our own bounded player: the optional placeable header (bounding box and
// units per inch), the standard header and the drawing records. Loading
// checks every record's length against the file and keeps the record list;
// Render plays it into a picture of any size. Records the player does not
// know are skipped.
class CMetaFile
{
public:
    static constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    static constexpr int kPlaceableHeaderBytes = 22;
    static constexpr int kHeaderBytes = 18;
    // Hard limits: no clip-art comes near them, and a hostile file cannot go
    // past them whatever it claims.
    static constexpr qint64 kLargestFileBytes = qint64(64) << 20;
    static constexpr int kMaxRecords = 1000000;
    static constexpr int kMaxObjects = 4096;

    struct Record
    {
        quint16 function;
        qsizetype offset; // of the parameters, in m_bytes
        qsizetype size;   // bytes of parameters
    };

    // Reads the file whole and parses it; false (and nothing loaded) when it
    // cannot be read or is not a metafile this player takes.
    bool Load(const QString& path);
    bool LoadBytes(const QByteArray& bytes);
    void Clear();

    bool IsLoaded() const { return !m_records.isEmpty(); }
    bool HasPlaceableHeader() const { return m_placeable; }
    // The placeable header's bounding box (logical units) and units per inch.
    QRect BoundingBox() const { return m_boundingBox; }
    int UnitsPerInch() const { return m_unitsPerInch; }
    // The logical area that the picture shows: the placeable header's
    // bounding box, else the window the records set first, else the extent
    // of what they draw.
    QRect Frame() const { return m_frame; }
    // The picture's own size in pixels: the frame, one pixel per logical unit
    // (the placeable header's resolution). Invalid when nothing is loaded.
    QSize PixelSize() const;

    // Plays the metafile into a `size` picture filled with `background`,
    // the frame stretched over it. A null picture when nothing is loaded or
    // `size` is outside the decoding budget.
    QImage Render(QSize size, QRgb background) const;

    const QByteArray& Bytes() const { return m_bytes; }
    const QList<Record>& Records() const { return m_records; }

private:
    bool ParseRecords(qsizetype start, qsizetype end);
    QRect FindFrame() const;

    QByteArray m_bytes; // the file from the standard header on
    QList<Record> m_records;
    bool m_placeable = false;
    QRect m_boundingBox;
    int m_unitsPerInch = 0;
    int m_objectCount = 0;
    QRect m_frame;
};
