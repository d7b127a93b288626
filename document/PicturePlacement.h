#pragma once

#include "elements/CardRect.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>

class CBtImage;
class CQuindleDoc;

// Where a new picture lands on a card. Inserted clip-art and photos,
// greeting pictures, pasted, captured and dropped pictures all take their
// place from here, so every one of them lands inside the page, whole.
namespace PicturePlacement {

// A resolution in the picture's file of at least this many dots per inch is
// the size it is meant to print at (a 600 x 600 photo at 300 dpi is 2 inches
// across). Less (a screen's 72 or 96, as most clip-art and screenshots
// carry) says nothing of it: such a picture, and one whose file gives no
// resolution, is placed at a card unit a pixel.
inline constexpr int kLeastPrintDpi = 150;

// The picture's size on the card, in card units, before it is fitted.
QSize NaturalSize(const QImage& picture);

// Where a picture of `natural` size goes on the current section: shrunk,
// proportions kept, to fit inside the dotted inner border (never grown),
// centred on the page, or on `centre` (card units: where it was dropped)
// and then moved as little as it takes to lie inside the inner border.
CardRect Place(const CQuindleDoc& doc, QSize natural, std::optional<QPoint> centre = std::nullopt);

// A new picture element of the current section in that place (not yet on
// the card). With `makeTransparent` the key colour becomes transparent, as
// CBtImage does it.
std::shared_ptr<CBtImage> NewPicture(const CQuindleDoc& doc, QImage picture, bool makeTransparent,
                                     std::optional<QPoint> centre = std::nullopt);

} // namespace PicturePlacement
