/*
 * Strips on a thread form a stack linked through m_outer, so code handed only a painter finds the
 * innermost strip with Of and draws through one whole-frame painter, made on first use.
 */
#include "elements/FrameStrip.h"

namespace {
thread_local FrameStrip* t_current = nullptr;
}

FrameStrip::FrameStrip(QPainter& strip, uchar* frameBits, QSize frameSize, qsizetype bytesPerLine,
                       QImage::Format format, int top, int rows)
    : m_strip(strip), m_frame(frameBits, frameSize.width(), frameSize.height(), bytesPerLine, format),
      m_top(top), m_rows(rows), m_outer(t_current)
{
    t_current = this;
}

FrameStrip::~FrameStrip()
{
    if (m_whole) {
        m_whole->restore();
        m_whole->end();
    }
    t_current = m_outer;
}

FrameStrip* FrameStrip::Of(const QPainter& painter)
{
    return t_current && &t_current->m_strip == &painter ? t_current : nullptr;
}

QPainter& FrameStrip::Whole()
{
    if (!m_whole) {
        m_whole.emplace(&m_frame);
        m_whole->setClipRect(QRect(0, m_top, m_frame.width(), m_rows));
        m_whole->save(); // the clip stays; everything else is set per use
    }
    // Dropping the last use's state and saving again leaves just the clip, so a reference returned
    // earlier is reset too.
    m_whole->restore();
    m_whole->save();
    return *m_whole;
}

QPainter& FrameStrip::Whole(const QPainter& like)
{
    QPainter& whole = Whole();
    // The shift applies after the device transform: with m_top 200, strip row 5 becomes frame row
    // 205.
    whole.setTransform(like.deviceTransform() * QTransform::fromTranslate(0, m_top));
    whole.setRenderHints(~like.renderHints(), false);
    whole.setRenderHints(like.renderHints(), true);
    whole.setOpacity(like.opacity());
    whole.setCompositionMode(like.compositionMode());
    return whole;
}
