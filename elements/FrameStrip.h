#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

// One horizontal strip of a frame that is drawn in strips on several
// threads at once, each strip on a device of its own (the rows it covers),
// so the painter works only on what lands in its strip.
//
// A hairline (a cosmetic pen) is laid out by the painter from where its
// device cuts it: its dots and its smoothing start at the device's edge.
// Drawn on a strip's device, a hairline crossing into the next strip would
// not meet its other half. Hairlines therefore go through a painter on the
// whole frame, clipped to the strip; so do the view's page decorations.
//
// While a strip is alive, it is the current strip of its thread.
class FrameStrip
{
public:
    // `strip` paints rows [top, top + rows) of the frame whose first row
    // starts at `frameBits` (`frameSize`, `bytesPerLine`, `format`).
    FrameStrip(QPainter& strip, uchar* frameBits, QSize frameSize, qsizetype bytesPerLine,
               QImage::Format format, int top, int rows);
    ~FrameStrip();
    FrameStrip(const FrameStrip&) = delete;
    FrameStrip& operator=(const FrameStrip&) = delete;

    // The strip this thread is drawing with `painter`, or nullptr.
    static FrameStrip* Of(const QPainter& painter);

    int Top() const { return m_top; }

    // A painter on the whole frame, clipped to the strip, with `like`'s
    // transform (moved down by the strip's top), smoothing, opacity and
    // composition. Its pen and brush are the caller's to set.
    QPainter& Whole(const QPainter& like);
    // The same, in plain frame pixels.
    QPainter& Whole();

private:
    QPainter& m_strip;
    QImage m_frame; // the frame's memory, not owned
    int m_top;
    int m_rows;
    std::optional<QPainter> m_whole;
    FrameStrip* m_outer;
};
