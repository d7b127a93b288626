#pragma once

#include <QRectF>
#include <QSize>

// What a metafile may paint when it is played into a picture: the pixels of
// every shape, line, letter and bitmap it draws, added up. A drawing covers
// its picture a few times over (a background, shapes on it, their outlines
// and highlights); a file that would cover it hundreds of times over is
// made to keep the player busy (a million rectangles over the whole picture
// took the better part of an hour), and its play stops once it has painted
// its share.
class MetaFilePaintBudget
{
public:
    // How many times over a drawing may cover its picture. Openclipart's
    // drawings written as metafiles by Inkscape (385 of them) cover theirs
    // 6.6 times at the most, half of them less than once; a gradient of
    // older clip-art drawn as 256 shapes, each a little smaller than the
    // last, covers its picture some 85 times.
    static constexpr qint64 kMostCoverings = 128;

    // For a picture of `size` pixels; an empty size (a play that only
    // measures what the records draw) has no limit.
    explicit MetaFilePaintBudget(QSize size);

    // Counts a fill of `bounds` (in the picture's pixels); false, counting
    // nothing, when it would pass the limit. What lies outside the picture
    // costs nothing, though every record costs a pixel.
    bool Fill(const QRectF& bounds);
    // Counts a line `length` pixels long and `width` wide inside `bounds`
    // (the line's bounds, widened by the pen): what it paints is the
    // smaller of the two.
    bool Stroke(const QRectF& bounds, qreal length, qreal width);

    qint64 Painted() const { return m_painted; }
    // The most it may paint; 0 when there is no limit.
    qint64 Limit() const { return m_limit; }

private:
    qint64 Inside(const QRectF& bounds) const;
    bool Spend(qint64 pixels);

    QRectF m_picture;
    qint64 m_limit = 0;
    qint64 m_painted = 0;
};
