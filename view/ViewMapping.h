#pragma once

#include "document/CQuindleDoc.h"
#include "elements/CardRect.h"

#include <QPoint>
#include <QSize>
#include <QTransform>

// Rectangles in pixels keep the card's edge convention: right and bottom are
// edges, width = right - left.
using PixelRect = CardRect;

// How the design view lays a section on the screen: one scale both ways, so
// that a circle is round and a text is as wide as it prints. At 100 percent
// the card shows at its real size, an inch as many pixels as the screen has
// logical dots per inch; every zoom is a fraction of that. The drawing area is
// the page with its margins, (W + 100) x (H + 100) card units; the scroll
// position (pixels) moves everything up and left.
class ViewMapping
{
public:
    // The logical dots per inch of a screen that does not say.
    static constexpr int kDefaultDpi = 96;

    ViewMapping() = default;
    ViewMapping(int sectionWidth, int sectionHeight, float zoom, QPoint scroll = QPoint(),
                int screenDpi = kDefaultDpi);

    int SectionWidth() const { return m_width; }
    int SectionHeight() const { return m_height; }
    float Zoom() const { return m_zoom; }
    QPoint Scroll() const { return m_scroll; }
    int ScreenDpi() const { return m_dpi; }

    // Pixels per card unit (a hundredth of an inch), across and down alike.
    double Scale() const { return double(m_zoom) * m_dpi / 100.0; }
    // The page with its margins, in card units.
    QSize PageExtent() const
    {
        return QSize(m_width + 2 * CQuindleDoc::kPageMargin, m_height + 2 * CQuindleDoc::kPageMargin);
    }

    QPoint CardToScreen(QPoint card) const;
    QPoint ScreenToCard(QPoint pixel) const;
    // Both corners converted, then normalised.
    PixelRect CardToScreen(const CardRect& card) const;
    CardRect ScreenToCard(const PixelRect& pixels) const;
    // A length in card units as pixels, and back, without the scroll.
    int CardToPixels(int units) const;
    int PixelsToCard(int pixels) const;

    // The painter transform under which elements draw in card units.
    QTransform CardTransform() const;

    // The zoom at which the page with its margins fits `client` pixels
    // whole, or across its width alone; never beyond the zoom levels' range.
    static float FitPage(QSize section, QSize client, int screenDpi);
    static float FitWidth(QSize section, QSize client, int screenDpi);

    // a x b / c rounded half away from zero (c = 0 gives -1).
    static int MulDiv(int a, int b, int c);

private:
    int m_width = CQuindleDoc::kDefaultSectionWidth;
    int m_height = CQuindleDoc::kDefaultSectionHeight;
    float m_zoom = 0.75f;
    QPoint m_scroll;
    int m_dpi = kDefaultDpi;
};
