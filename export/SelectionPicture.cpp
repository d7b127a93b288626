/*
 * Draws the selected elements of a card on a transparent picture cut to what they cover. Render
 * unites their bounds, lowers the scale when the area is large, draws them through SectionDrawing
 * and trims the result with drawnPart. Nothing selected gives a null picture.
 */
#include "export/SelectionPicture.h"

#include "document/CQuindleDoc.h"
#include "export/SectionDrawing.h"
#include "export/SectionRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace SelectionPicture {

namespace {

// The part of `image` (premultiplied) that is not fully transparent; the
// whole picture when all of it is.
QRect drawnPart(const QImage& image)
{
    // The bounds start inside out, so right is still -1 after the scan when no pixel was visible.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return image.rect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QImage Render(const CQuindleDoc& doc)
{
    QList<ElementPtr> selected;
    CardRect area;
    for (const ElementPtr& e : doc.Elements()) {
        // Walking the card's list rather than the selection keeps the card's drawing order.
        if (!doc.Selection().contains(e))
            continue;
        selected.append(e);
        area = area.United(e->DrawnBounds().Normalized());
    }
    if (selected.isEmpty() || area.IsEmpty())
        return QImage();
    double k = kDpi / 100.0;
    const double pixels = area.Width() * k * area.Height() * k;
    // Both sides shrink with k, hence the root: an area at four times the limit halves k.
    if (pixels > double(kMostPixels))
        k *= std::sqrt(double(kMostPixels) / pixels);
    const QSize size(std::max(1, int(std::ceil(area.Width() * k))),
                     std::max(1, int(std::ceil(area.Height() * k))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied.
        QPainter painter(&image);
        painter.scale(k, k);
        painter.translate(-area.left, -area.top);
        SectionDrawing::DrawSection(painter, selected, doc.m_currentSection, Placement());
    }
    QImage picture = image.copy(drawnPart(image)).convertToFormat(QImage::Format_ARGB32);
    // k may have been lowered above; recording that value keeps the picture's physical size.
    SectionRenderer::SetResolution(picture, float(k));
    return picture;
}

} // namespace SelectionPicture
