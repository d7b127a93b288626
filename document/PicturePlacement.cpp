/*
 * Works out how large a picture should be on the card and where it goes, then builds the element
 * there. NewPicture asks NaturalSize for the size in card units and hands it to Place, which
 * shrinks it to the inner border and positions it. All three only read the card; adding the
 * element to it is left to the caller.
 */
#include "document/PicturePlacement.h"

#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "platform/PictureFile.h"

#include <algorithm>
#include <cmath>

namespace PicturePlacement {

QSize NaturalSize(const QImage& picture)
{
    const QSize pixels = picture.size();
    const QSizeF dpi = PictureFile::FileResolution(picture);
    // Both directions must reach the limit. This also keeps zero out of the division below.
    if (std::lround(dpi.width()) < kLeastPrintDpi || std::lround(dpi.height()) < kLeastPrintDpi)
        return pixels;
    // Card units are hundredths of an inch.
    const auto units = [](int dots, double perInch) {
        // 600 dots at 300 per inch give 200 units; a single dot would round to 0 and is kept at 1.
        return std::max(1, int(std::lround(dots * 100.0 / perInch)));
    };
    return QSize(units(pixels.width(), dpi.width()), units(pixels.height(), dpi.height()));
}

CardRect Place(const CQuindleDoc& doc, QSize natural, std::optional<QPoint> centre)
{
    const CardRect page = doc.PageRect();
    CardRect room = doc.InnerBorderRect();
    // A section too small for an inner border still has its page.
    if (room.IsEmpty())
        room = page;
    const int roomWidth = std::max(room.Width(), 1);
    const int roomHeight = std::max(room.Height(), 1);
    int w = std::max(natural.width(), 1);
    int h = std::max(natural.height(), 1);
    if (w > roomWidth || h > roomHeight) {
        // The tighter side sets the scale: 800 x 400 in a room of 400 x 300 gives 0.5 and 0.75, so
        // 0.5 and 400 x 200. The clamps keep a very thin picture from rounding to 0.
        const double scale = std::min(double(roomWidth) / w, double(roomHeight) / h);
        w = std::clamp(int(std::lround(w * scale)), 1, roomWidth);
        h = std::clamp(int(std::lround(h * scale)), 1, roomHeight);
    }
    int left = page.left + (page.Width() - w) / 2;
    int top = page.top + (page.Height() - h) / 2;
    if (centre) {
        // With a room from 20 to 420 and a width of 100, a drop at 30 gives -20 and moves to 20.
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow.
        left = std::clamp(centre->x() - w / 2, room.left, std::max(room.left, room.right - w));
        top = std::clamp(centre->y() - h / 2, room.top, std::max(room.top, room.bottom - h));
    }
    return CardRect(left, top, left + w, top + h);
}

std::shared_ptr<CBtImage> NewPicture(const CQuindleDoc& doc, QImage picture, bool makeTransparent,
                                     std::optional<QPoint> centre)
{
    // Measured before the picture is handed over: a see-through copy is a
    // picture made in memory, without its file's resolution.
    const CardRect place = Place(doc, NaturalSize(picture), centre);
    auto element = std::make_shared<CBtImage>(QPoint(place.left, place.top), std::move(picture),
                                              doc.SectionWidth(), doc.SectionHeight(), makeTransparent);
    element->MoveTo(place);
    element->m_section = doc.m_currentSection;
    return element;
}

} // namespace PicturePlacement
