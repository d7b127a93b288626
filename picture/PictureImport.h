#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

class CancelFlag;
class CMetaFile;
class LongWork;

// Pictures on their way into a card: which files are taken, the offers to
// make a large picture smaller, metafiles drawn into a bitmap. Questions and
// messages go through the installed Prompt; the decoding and drawing run
// through the LongWork given (off the interface thread, and cancelled by
// the user, in the window), the questions before and after them.
namespace PictureImport {

// Pixels of exactly this colour become transparent when a picture element is
// made from a file or a capture; metafiles are drawn on it for that reason.
inline constexpr QRgb kTransparencyKey = 0xFFFDFEFF;

// A metafile of more pixels than this is offered smaller, fitted to 800
// pixels on its longer side.
inline constexpr qint64 kMetafileOfferPixels = 810000;
inline constexpr int kMetafileReducedSide = 800;

// Photos are offered smaller when they have more pixels than a print of the
// whole sheet at this resolution needs.
inline constexpr int kPrintDpi = 300;

// True for the picture files the program takes, by their extension (in any
// case): bmp, jpg, jpeg, gif, tif, wmf, png.
bool IsAcceptedFile(const QString& path);
bool IsMetafile(const QString& path);

// The metafile offer's reduced size: 800 pixels on the longer side.
QSize ReducedMetafileSize(QSize size);
// The text of the offer to make a `from` picture `to`; `path` names the file.
QString MetafileOfferText(QSize from, QSize to, const QString& path);

// The most pixels a picture of a card with this sheet (card units) can use.
qint64 SheetPixels(QSize sheet);
// `size` brought within `pixels`, keeping its proportions; `size` itself
// when it is within already.
QSize ReducedToPixels(QSize size, qint64 pixels);
QString LargePhotoOfferText(QSize from, QSize to, const QString& path);

// The messages for a file that cannot be used.
QString CannotOpenText(const QString& path);
QString TooLargeText(const QString& path, QSize size);
// A metafile whose drawing would cover its picture far more often than any
// drawing does.
QString TooMuchDrawingText(const QString& path);

// The size to draw a loaded metafile at: its own size, or the reduced size
// when the user takes the offer (asked only for a large one).
QSize AskMetafileSize(const CMetaFile& metafile, const QString& path);

// Reads a picture to insert on a card with `sheet` (card units). A metafile
// is drawn on the transparency key at the size AskMetafileSize gives; a
// photo larger than the sheet can use is offered smaller. A file that
// cannot be used is told to the user and gives a null picture, and so does
// (without a word) work the user cancelled.
QImage ReadForInsert(const QString& path, QSize sheet, LongWork& work);
// The same for a section's background: a metafile is drawn at its own size
// on transparent white; any picture larger than the sheet can use is
// offered smaller.
QImage ReadForBackground(const QString& path, QSize sheet, LongWork& work);

// A photo read whole, or decoded smaller when it is larger than `pixels` and
// the user takes the offer; tells the user when the file cannot be used.
// The offer is made on the size the file announces and, should the decoder
// make a larger picture than that, once more on what it made.
QImage ReadPhoto(const QString& path, qint64 pixels, LongWork& work);

// A picture for the file dialog's preview: the picture's own size, and the
// picture itself no larger than it is shown in `area` (photos are decoded at
// that size, which keeps walking through a folder of large photos quick).
struct Preview
{
    QImage picture; // null when the file cannot be shown
    QSize size;
};
// Asks nothing and tells nothing; safe off the user-interface thread. A
// read whose `cancel` is set (when given) stops and shows nothing.
Preview ReadPreview(const QString& path, QSize area, const CancelFlag* cancel = nullptr);

} // namespace PictureImport
