#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

class CancelFlag;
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
    // Pictures go on a card one pixel to a card unit, a hundredth of an
    // inch: a metafile drawn at this many pixels an inch lands on the card
    // at its print size.
    static constexpr int kPixelsPerInch = 100;
    // The units per inch of a placeable header that gives none: the
    // format's own convention, twips.
    static constexpr int kConventionalUnitsPerInch = 1440;

    // How far a play went.
    enum class Played
    {
        Whole,
        Cancelled,      // its cancel flag was set
        TooMuchDrawing, // the records would paint far more than any drawing does
    };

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
    // The placeable header's bounding box (logical units).
    QRect BoundingBox() const { return m_boundingBox; }
    // The logical units in an inch: the placeable header's, else those of
    // the mapping mode the records set (a screen's 96 for pixels and for
    // the modes that scale freely, as the records were most likely made on
    // a screen).
    int UnitsPerInch() const { return m_unitsPerInch; }
    // The logical area that the picture shows: the placeable header's
    // bounding box, else the window the records set first, else the extent
    // of what they draw.
    QRect Frame() const { return m_frame; }
    // The picture's own size in pixels: the frame at its print size, at
    // kPixelsPerInch (at least one pixel each way). Invalid when nothing is
    // loaded.
    QSize PixelSize() const;

    // Plays the metafile into a `size` picture filled with `background`,
    // the frame stretched over it. A null picture when nothing is loaded or
    // `size` is outside the decoding budget. The player looks at `cancel`
    // (when given) between records and stops once it is set, or once the
    // records have painted far more than a drawing does; `played` says how
    // far it went (the picture then holds what was drawn until it stopped).
    QImage Render(QSize size, QRgb background, const CancelFlag* cancel = nullptr,
                  Played* played = nullptr) const;

    const QByteArray& Bytes() const { return m_bytes; }
    const QList<Record>& Records() const { return m_records; }

private:
    // Reads the record list from `start` to `end`; `ended` tells whether
    // it stopped at the end record.
    bool ParseRecords(qsizetype start, qsizetype end, bool* ended);
    QRect FindFrame() const;
    int MappingModeUnitsPerInch() const;

    QByteArray m_bytes; // the file from the standard header on
    QList<Record> m_records;
    bool m_placeable = false;
    QRect m_boundingBox;
    int m_unitsPerInch = 0;
    int m_objectCount = 0;
    QRect m_frame;
};
