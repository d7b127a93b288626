#pragma once

#include "document/CQuindleDoc.h"
#include "elements/CardRect.h"

#include <QPoint>
#include <QSize>
#include <QTransform>

// Rectangles in pixels keep the card's edge convention: right and bottom are
// edges, width = right - left.
using PixelRect = CardRect;

// How the design view lays a section on the screen. The drawing area is the
// page with its margins, (W + 100) x (H + 100) card units, while the page
// alone, W x H units, decides the pixel size: trunc(W x zoom) by
// trunc(H x zoom) pixels. So one card unit is W x zoom / (W + 100) pixels
// across and H x zoom / (H + 100) down; the two scales differ slightly, and
// every conversion here rounds the way a multiply-divide does. The scroll
// position (pixels) moves everything up and left.
class ViewMapping
{
public:
    ViewMapping() = default;
    ViewMapping(int sectionWidth, int sectionHeight, float zoom, QPoint scroll = QPoint());

    int SectionWidth() const { return m_width; }
    int SectionHeight() const { return m_height; }
    float Zoom() const { return m_zoom; }
    QPoint Scroll() const { return m_scroll; }

    // Card units over pixels.
    QSize WindowExtent() const
    {
        return QSize(m_width + 2 * CQuindleDoc::kPageMargin, m_height + 2 * CQuindleDoc::kPageMargin);
    }
    QSize ViewportExtent() const;

    QPoint CardToScreen(QPoint card) const;
    QPoint ScreenToCard(QPoint pixel) const;
    // Both corners converted, then normalised.
    PixelRect CardToScreen(const CardRect& card) const;
    CardRect ScreenToCard(const PixelRect& pixels) const;
    // A length along x or y in card units as pixels, without the scroll.
    int CardToPixelsX(int units) const;
    int CardToPixelsY(int units) const;

    // The painter transform under which elements draw in card units.
    QTransform CardTransform() const;

    // The page decorations draw over a viewport of the page size alone,
    // (W, H) pixels for (W + 100, H + 100) units, and multiply their card
    // coordinates by the zoom themselves; with that, the page lands on the
    // same pixels while texts keep one size at every zoom.
    QPoint DecorationToScreen(QPoint logical) const;
    QTransform DecorationTransform() const;

    // a x b / c rounded half away from zero (c = 0 gives -1).
    static int MulDiv(int a, int b, int c);

private:
    int m_width = CQuindleDoc::kDefaultSectionWidth;
    int m_height = CQuindleDoc::kDefaultSectionHeight;
    float m_zoom = 0.75f;
    QPoint m_scroll;
};
