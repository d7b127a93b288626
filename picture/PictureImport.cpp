/*
 * Brings a picture file into memory as a QImage, either for a card or as a small preview, with
 * size checks and questions on the way. The path splits on the extension: a wmf is loaded, checked
 * against the pixel budget and drawn at a chosen size, while other files go through ReadPhoto,
 * which checks the size in the header before decoding. Slow work runs inside LongWork::Run and
 * hands its result back through captured variables, so prompts stay outside it. A null QImage
 * stands for failure and for cancelled work alike. ReadPreview takes its own path, with neither
 * prompts nor LongWork.
 */
#include "picture/PictureImport.h"

#include "picture/CMetaFile.h"
#include "picture/MetaFilePaintBudget.h"
#include "platform/CancelFlag.h"
#include "platform/LongWork.h"
#include "platform/PictureFile.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace PictureImport {

namespace {

// Names longer than this are left out of the offer's last line.
constexpr int kLongestNameShown = 50;

QString pixels(QSize size)
{
    return QString::asprintf(" %d x %d pixels", size.width(), size.height());
}

// A name of 50 characters is still shown; one of 51 gives an empty string, and notAffected then
// prints an empty pair of quotes.
QString shownName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.size() > kLongestNameShown ? QString() : name;
}

QString notAffected(const QString& path)
{
    return QStringLiteral("\n\n[Your original image file ") + QLatin1Char('"') + shownName(path) +
           QLatin1Char('"') + QStringLiteral(" will not be affected.]");
}

bool askToReduce(const QString& text)
{
    // Any answer other than Yes counts as declining, so the picture keeps its size.
    return Prompt::ask(text, Prompt::Buttons::YesNo, Prompt::Icon::Information) == Prompt::Answer::Yes;
}

} // namespace

// Looks at the part after the last dot and not at the contents: "a.b.JPG" is accepted, "a.tiff" is
// not.
bool IsAcceptedFile(const QString& path)
{
    static const QStringList kAccepted = {
        QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("tif"), QStringLiteral("wmf"), QStringLiteral("png")};
    return kAccepted.contains(QFileInfo(path).suffix().toLower());
}

bool IsMetafile(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("wmf");
}

// The longer side becomes 800 and the other follows in proportion: 1600 x 1200 gives 800 and 1200
// * 800 / 1600 = 600. AskMetafileSize calls this only above 810000 pixels, where the longer side
// is over 900, so the result is never an enlargement there.
QSize ReducedMetafileSize(QSize size)
{
    const int w = size.width(), h = size.height();
    // Keeps an empty size away from the divisions below.
    if (w <= 0 || h <= 0)
        return size;
    if (h < w)
        return QSize(kMetafileReducedSide, int(qint64(h) * kMetafileReducedSide / w));
    return QSize(int(qint64(w) * kMetafileReducedSide / h), kMetafileReducedSide);
}

QString MetafileOfferText(QSize from, QSize to, const QString& path)
{
    return QStringLiteral("TIPS:\n1. Your image is quite big in size:") + pixels(from) +
           QStringLiteral("\n2. This may take some time to load the image.") +
           QStringLiteral("\n3. We realize that an image of 600 x 600 pixels \n     will give decent print "
                          "result on 2 x 2 inch area") +
           QStringLiteral("\n\n4. Action: Would you like to reduce the image size ") +
           QStringLiteral("\n\nFrom: ") + pixels(from) + QStringLiteral(" \nTo:     ") + pixels(to) +
           QStringLiteral(" \n\nfor better performance?") + notAffected(path);
}

// A sheet of 500 x 700 units needs 1500 x 2100 pixels, so the result is 3150000. The lower bound
// of 1 keeps the limit positive for an empty sheet.
qint64 SheetPixels(QSize sheet)
{
    // Card units are hundredths of an inch.
    const qint64 w = qint64(sheet.width()) * kPrintDpi / 100;
    const qint64 h = qint64(sheet.height()) * kPrintDpi / 100;
    return std::max<qint64>(1, w * h);
}

// Both sides shrink by the same factor, hence the square root: 4000 x 3000 with a limit of 3000000
// gives a scale of 0.5 and 2000 x 1500. Callers compare the result with the size they passed in to
// learn whether there is anything to offer.
QSize ReducedToPixels(QSize size, qint64 limit)
{
    const qint64 have = qint64(size.width()) * size.height();
    if (have <= limit || have <= 0)
        return size;
    const double scale = std::sqrt(double(limit) / double(have));
    // Rounding down keeps the product within the limit; the lower bound of 1 stops a very thin
    // picture from losing a side.
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

QString LargePhotoOfferText(QSize from, QSize to, const QString& path)
{
    return QStringLiteral("TIPS:\n1. Your image is quite big in size:") + pixels(from) +
           QStringLiteral(
               "\n2. The card keeps every pixel of it, so the card file becomes large\n     and slow "
               "to open, save and print.") +
           QStringLiteral("\n3. A print of the whole sheet at 300 dots per inch \n     needs no more than") +
           pixels(to) + QStringLiteral(" of it.") +
           QStringLiteral("\n\n4. Action: Would you like to reduce the image size ") +
           QStringLiteral("\n\nFrom: ") + pixels(from) + QStringLiteral(" \nTo:     ") + pixels(to) +
           QStringLiteral(" \n\nfor better performance?") + notAffected(path);
}

QString CannotOpenText(const QString& path)
{
    return QStringLiteral(
               "The picture %1 cannot be opened.\nThe file is missing, damaged or not a picture the "
               "program reads.")
        .arg(QDir::toNativeSeparators(path));
}

// The limits are taken from PictureFile's constants, so the message follows them when they change.
QString TooLargeText(const QString& path, QSize size)
{
    return QStringLiteral(
               "The picture %1 is too large to use: %2 x %3 pixels.\nThe program takes pictures of up "
               "to %4 million pixels and %5 pixels on a side.")
        .arg(QDir::toNativeSeparators(path))
        .arg(size.width())
        .arg(size.height())
        .arg(PictureFile::kPixelBudget / 1000000)
        .arg(PictureFile::kLongestSide);
}

QString TooMuchDrawingText(const QString& path)
{
    return QStringLiteral(
               "The picture %1 cannot be used: its drawing would cover the picture more than %2 times "
               "over,\nfar more than any clip-art does. The file is damaged or made to keep the program "
               "busy.")
        .arg(QDir::toNativeSeparators(path))
        .arg(MetaFilePaintBudget::kMostCoverings);
}

// Call it after the load and before the drawing, since it needs the metafile's size. 900 x 900 is
// exactly 810000 pixels and passes without a question.
QSize AskMetafileSize(const CMetaFile& metafile, const QString& path)
{
    const QSize size = metafile.PixelSize();
    if (qint64(size.width()) * size.height() <= kMetafileOfferPixels)
        return size;
    const QSize reduced = ReducedMetafileSize(size);
    return askToReduce(MetafileOfferText(size, reduced, path)) ? reduced : size;
}

QImage ReadPhoto(const QString& path, qint64 limit, LongWork& work)
{
    QByteArray bytes;
    if (!PictureFile::ReadWholeFile(path, &bytes)) {
        Prompt::message(CannotOpenText(path), Prompt::Icon::Error);
        return QImage();
    }
    const QSize announced = PictureFile::AnnouncedSize(bytes);
    // The announced size is tested before decoding, so an oversized file is turned down before its
    // pixels are made. A header that gives no valid size skips this test and the first offer.
    if (announced.isValid() && !PictureFile::WithinBudget(announced)) {
        Prompt::message(TooLargeText(path, announced), Prompt::Icon::Error);
        return QImage();
    }
    // Stays invalid unless the user accepts a reduction; the second offer below relies on that.
    QSize scaled;
    if (announced.isValid()) {
        const QSize reduced = ReducedToPixels(announced, limit);
        if (reduced != announced && askToReduce(LargePhotoOfferText(announced, reduced, path)))
            scaled = reduced;
    }
    QImage picture;
    // Run returning false means the user cancelled, so nothing is said. A null picture after a
    // completed run is a decoding failure and is reported.
    if (!work.Run([&](const CancelFlag& cancel) { picture = PictureFile::Decode(bytes, scaled, &cancel); }))
        return QImage();
    if (picture.isNull()) {
        Prompt::message(CannotOpenText(path), Prompt::Icon::Error);
        return picture;
    }
    // A header may announce less than its decoder makes (a GIF's one small
    // frame on a screen thousands of pixels across): the offer holds for
    // what was decoded too.
    if (!scaled.isValid() && picture.size() != announced) {
        // Someone who declined the first offer gets here only if the decoded size differs from the
        // announced one. When the header gave no valid size the two always differ, and this is the
        // first offer.
        const QSize reduced = ReducedToPixels(picture.size(), limit);
        if (reduced != picture.size() && askToReduce(LargePhotoOfferText(picture.size(), reduced, path))) {
            const auto smaller = [&](const CancelFlag&) {
                // Taken before the picture is replaced, because KeepPrintSize needs the size from
                // before the scaling.
                const QSize decoded = picture.size();
                picture = picture.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                PictureFile::KeepPrintSize(picture, decoded);
            };
            if (!work.Run(smaller))
                return QImage();
        }
    }
    return picture;
}

namespace {

// Loads a metafile and checks its size; tells the user when it cannot be
// used. False without a word when the user cancelled.
bool loadMetafile(CMetaFile& metafile, const QString& path, LongWork& work)
{
    // Run's own result only tells whether the work was completed, so the outcome of Load travels
    // in this variable.
    bool loaded = false;
    if (!work.Run([&](const CancelFlag&) { loaded = metafile.Load(path); }))
        return false;
    if (!loaded) {
        Prompt::message(CannotOpenText(path), Prompt::Icon::Error);
        return false;
    }
    // The size is known once the file is loaded, and checking it here comes before Render has to
    // make a bitmap of it.
    if (!PictureFile::WithinBudget(metafile.PixelSize())) {
        Prompt::message(TooLargeText(path, metafile.PixelSize()), Prompt::Icon::Error);
        return false;
    }
    return true;
}

QImage renderOrTell(const CMetaFile& metafile, const QString& path, QSize size, QRgb background,
                    LongWork& work)
{
    QImage picture;
    CMetaFile::Played played = CMetaFile::Played::Whole;
    const auto play = [&](const CancelFlag& cancel) {
        picture = metafile.Render(size, background, &cancel, &played);
    };
    // Cancelling can show up in either place, as Run's result or as Render's report, and both end
    // without a message.
    if (!work.Run(play) || played == CMetaFile::Played::Cancelled)
        return QImage();
    // Tested before the null picture, so that the specific message is shown and not the general
    // one.
    if (played == CMetaFile::Played::TooMuchDrawing) {
        Prompt::message(TooMuchDrawingText(path), Prompt::Icon::Error);
        return QImage();
    }
    if (picture.isNull())
        Prompt::message(CannotOpenText(path), Prompt::Icon::Error);
    return picture;
}

} // namespace

QImage ReadForInsert(const QString& path, QSize sheet, LongWork& work)
{
    if (!IsMetafile(path))
        return ReadPhoto(path, SheetPixels(sheet), work);
    CMetaFile metafile;
    if (!loadMetafile(metafile, path, work))
        return QImage();
    // The question is an argument of the call, so it is answered before the drawing starts. The
    // sheet plays no part for a metafile here.
    return renderOrTell(metafile, path, AskMetafileSize(metafile, path), kTransparencyKey, work);
}

QImage ReadForBackground(const QString& path, QSize sheet, LongWork& work)
{
    if (!IsMetafile(path))
        return ReadPhoto(path, SheetPixels(sheet), work);
    CMetaFile metafile;
    if (!loadMetafile(metafile, path, work))
        return QImage();
    // Unlike ReadForInsert, the limit here is what the sheet can print and not the fixed 810000
    // pixels.
    QSize size = metafile.PixelSize();
    const QSize reduced = ReducedToPixels(size, SheetPixels(sheet));
    if (reduced != size && askToReduce(LargePhotoOfferText(size, reduced, path)))
        size = reduced;
    return renderOrTell(metafile, path, size, 0x00FFFFFF, work);
}

namespace {

// The largest size that keeps `size`'s proportions inside `area`.
QSize fitted(QSize size, QSize area)
{
    // A picture that already fits is not enlarged. Otherwise 4000 x 3000 in 200 x 200 becomes 200
    // x 150, and 5000 x 10, which would come out as 200 x 0, is held at 200 x 1.
    if (size.width() <= area.width() && size.height() <= area.height())
        return size;
    return size.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

Preview ReadPreview(const QString& path, QSize area, const CancelFlag* cancel)
{
    Preview preview;
    if (IsMetafile(path)) {
        CMetaFile metafile;
        if (!metafile.Load(path) || !PictureFile::WithinBudget(metafile.PixelSize()))
            return preview;
        CMetaFile::Played played = CMetaFile::Played::Whole;
        QImage picture = metafile.Render(fitted(metafile.PixelSize(), area), 0x00FFFFFF, cancel, &played);
        // A cancelled or abandoned drawing leaves both fields of the preview empty.
        if (played == CMetaFile::Played::Whole) {
            preview.size = metafile.PixelSize();
            preview.picture = std::move(picture);
        }
        return preview;
    }
    QByteArray bytes;
    if (!PictureFile::ReadWholeFile(path, &bytes))
        return preview;
    // ReadPhoto goes on without an announced size, but here one is required: the size to decode at
    // is worked out from it.
    const QSize announced = PictureFile::AnnouncedSize(bytes);
    if (!announced.isValid() || !PictureFile::WithinBudget(announced))
        return preview;
    preview.picture = PictureFile::Decode(bytes, fitted(announced, area), cancel);
    // Reports the file's own size, not the fitted one, and no size at all when decoding failed.
    preview.size = preview.picture.isNull() ? QSize() : announced;
    return preview;
}

} // namespace PictureImport
