// Drawing on the open page: text, lines, shapes and pictures.
#include "PdfDocument.h"

#include "BitmapStream.h"
#include "PictureFile.h"
#include "PngStream.h"
#include "pagewell.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QPen>
#include <cmath>

namespace pagewell {

namespace {

// The colour is 0xRRGGBB with red in the high byte: 0xFF8000 gives red 255, green 128 and blue 0.
QColor colorOf(int rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// drawText() refuses a flag outside this set, so a flag added to qtTextFlags() has to be added
// here too.
constexpr int kAllTextFlags =
    PW_TEXT_CENTER | PW_TEXT_RIGHT | PW_TEXT_VCENTER | PW_TEXT_BOTTOM | PW_TEXT_WORDWRAP;

// Left and top have no flag of their own; they apply when the others are absent. If both flags of
// a direction are given, right wins over centre and bottom over vertical centre.
int qtTextFlags(int flags)
{
    int qt = 0;
    if (flags & PW_TEXT_RIGHT)
        qt |= Qt::AlignRight;
    else if (flags & PW_TEXT_CENTER)
        qt |= Qt::AlignHCenter;
    else
        qt |= Qt::AlignLeft;
    if (flags & PW_TEXT_BOTTOM)
        qt |= Qt::AlignBottom;
    else if (flags & PW_TEXT_VCENTER)
        qt |= Qt::AlignVCenter;
    else
        qt |= Qt::AlignTop;
    if (flags & PW_TEXT_WORDWRAP)
        qt |= Qt::TextWordWrap;
    return qt;
}

// 96 dots per inch, for pictures whose file names no resolution.
constexpr double kDefaultDotsPerMeter = 96 / 0.0254;

} // namespace

// A box given from its far corner is turned round first: x 500 with width -200 covers 300 to 500.
// Both corners are then scaled with the open page's factors, so boxes that share an edge in units
// share it in pixels.
QRectF PdfDocument::pxRect(const QRectF& box) const
{
    const QRectF r = box.normalized();
    return QRectF(pxPoint(r.topLeft()), pxPoint(r.bottomRight()));
}

// Built anew from the properties at each use, so measuring and drawing with the same settings get
// the same font.
QFont PdfDocument::currentFont() const
{
    QFont font(m_texts.value(PW_STR_FONT_NAME));
    // The size is kept in tenths of a point: 120 is 12 points.
    font.setPointSizeF(m_numbers.value(PW_NUM_FONT_SIZE) / 10.0);
    const int style = m_numbers.value(PW_NUM_FONT_STYLE);
    font.setBold(style & PW_FONT_BOLD);
    font.setItalic(style & PW_FONT_ITALIC);
    font.setUnderline(style & PW_FONT_UNDERLINE);
    return font;
}

QPen PdfDocument::currentPen() const
{
    // Indexed by the pen style property, whose rule allows 0 to 3. The order and the number of
    // entries must match that range, as the index is not checked here.
    static constexpr Qt::PenStyle kStyles[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    QPen pen(colorOf(m_numbers.value(PW_NUM_PEN_COLOR)));
    pen.setStyle(kStyles[m_numbers.value(PW_NUM_PEN_STYLE)]);
    // A line has one width for both directions, so it uses the plain conversion and not the page's
    // separate x and y factors. The default 3, or 0.3 mm, is 7.09 pixels at 600 dots per inch. A
    // width of 0 gives Qt's cosmetic pen, not an invisible line.
    pen.setWidthF(px(m_numbers.value(PW_NUM_PEN_WIDTH)));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush PdfDocument::currentBrush() const
{
    // Style 0 leaves shapes unfilled, whatever the brush colour is.
    if (m_numbers.value(PW_NUM_BRUSH_STYLE) == 0)
        return Qt::NoBrush;
    return QBrush(colorOf(m_numbers.value(PW_NUM_BRUSH_COLOR)));
}

// Called before each filled shape because the painter keeps its state between calls, and the text
// methods leave their own colour in its pen.
void PdfDocument::applyPenAndBrush()
{
    m_painter.setPen(currentPen());
    m_painter.setBrush(currentBrush());
}

QPaintDevice* PdfDocument::metricsDevice()
{
    if (m_writing)
        return m_writer.get();
    if (m_metricsDevice.isNull()) {
        m_metricsDevice = QImage(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(m_resolution / 0.0254);
        m_metricsDevice.setDotsPerMeterX(dotsPerMeter);
        m_metricsDevice.setDotsPerMeterY(dotsPerMeter);
    }
    return &m_metricsDevice;
}

// ------------------------------------------------------------ text

int PdfDocument::textOut(int x, int y, const QString& text)
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    m_painter.setFont(currentFont());
    m_painter.setPen(colorOf(m_numbers.value(PW_NUM_TEXT_COLOR)));
    // The box has no size and serves only as an anchor: its top left corner is where the text
    // starts, and without clipping the text runs on to the right and down.
    m_painter.drawText(QRectF(pxPoint(QPointF(x, y)), QSizeF(0, 0)),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    return afterWrite();
}

int PdfDocument::drawText(const QRectF& box, const QString& text, int flags)
{
    // An unknown flag is an error instead of being ignored, and it is reported even when no page
    // is open.
    if (flags & ~kAllTextFlags)
        return fail(PW_ERR_ARGUMENT, QStringLiteral("The text flags %1 are not known.").arg(flags));
    if (const int state = requirePage(); state != PW_OK)
        return state;
    m_painter.setFont(currentFont());
    m_painter.setPen(colorOf(m_numbers.value(PW_NUM_TEXT_COLOR)));
    m_painter.drawText(pxRect(box), qtTextFlags(flags), text);
    return afterWrite();
}

// The width of the widest line, in tenths of a millimetre: 600 pixels at 600 dots per inch give
// 254. Empty text gives 0. No page is needed.
int PdfDocument::textWidth(const QString& text, int* width)
{
    const QFontMetricsF metrics(currentFont(), metricsDevice());
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    *width = qRound(widest * 254.0 / m_resolution);
    return succeed();
}

int PdfDocument::textHeight(const QString& text, int* height)
{
    const QFontMetricsF metrics(currentFont(), metricsDevice());
    // One more line than there are line breaks, so empty text is one line high and a trailing
    // break adds a line.
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    // Line spacing counts only between lines: three lines take one font height and two spacings.
    const qreal total = metrics.height() + (lines - 1) * metrics.lineSpacing();
    *height = qRound(total * 254.0 / m_resolution);
    return succeed();
}

// ------------------------------------------------------------ lines and shapes

int PdfDocument::moveTo(int x, int y)
{
    // Kept in units, not pixels, so it can be set without a page and is still right after
    // newSection() has changed the scale.
    m_current = QPointF(x, y);
    return succeed();
}

int PdfDocument::lineTo(int x, int y)
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    const QPointF to(x, y);
    m_painter.setPen(currentPen());
    m_painter.drawLine(QLineF(pxPoint(m_current), pxPoint(to)));
    // The end becomes the start of the next line. A call refused for want of a page leaves the
    // position where it was.
    m_current = to;
    return afterWrite();
}

// Points gather in units until polygon() or polyline() takes them, and need no open page.
int PdfDocument::addPoint(int x, int y)
{
    m_points.append(QPointF(x, y));
    return succeed();
}

int PdfDocument::polygon()
{
    QPolygonF points;
    // The list is emptied before the checks, so a refused polygon does not leave its points behind
    // for the next shape.
    points.swap(m_points);
    if (const int state = requirePage(); state != PW_OK)
        return state;
    if (points.size() < 3)
        return fail(PW_ERR_ARGUMENT, QStringLiteral("A polygon needs at least three points."));
    for (QPointF& p : points)
        p = pxPoint(p);
    applyPenAndBrush();
    m_painter.drawPolygon(points);
    return afterWrite();
}

int PdfDocument::polyline()
{
    QPolygonF points;
    // Taken before the checks for the same reason as in polygon().
    points.swap(m_points);
    if (const int state = requirePage(); state != PW_OK)
        return state;
    if (points.size() < 2)
        return fail(PW_ERR_ARGUMENT, QStringLiteral("A line needs at least two points."));
    for (QPointF& p : points)
        p = pxPoint(p);
    // Only the pen is set, since an open line has no inside to fill.
    m_painter.setPen(currentPen());
    m_painter.drawPolyline(points);
    return afterWrite();
}

int PdfDocument::rectangle(const QRectF& box)
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    applyPenAndBrush();
    m_painter.drawRect(pxRect(box));
    return afterWrite();
}

int PdfDocument::ellipse(const QRectF& box)
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    applyPenAndBrush();
    m_painter.drawEllipse(pxRect(box));
    return afterWrite();
}

// ------------------------------------------------------------ pictures

bool PdfDocument::lossless() const
{
    return m_numbers.value(PW_NUM_IMAGE_COMPRESSION) == PW_COMPRESSION_LOSSLESS;
}

// The rendering hint is set for each picture, because the painter keeps it and placeStreamed()
// leaves it switched on.
int PdfDocument::drawPicture(const QRectF& target, const QImage& picture)
{
    // Lossless pictures keep the text and fine lines of a rendered page
    // crisp; JPEG makes smaller files of photographs.
    m_painter.setRenderHint(QPainter::LosslessImageRendering, lossless());
    m_painter.drawImage(target, picture);
    return afterWrite();
}

// A bitmap drawn without loss never comes into memory whole: its rows are
// deflated band by band on the thread pool into the private store, and Qt
// draws a small stand-in in its place, whose image object the document's
// final update replaces with the real one. Qt writes an image's object as it
// is drawn, so the stand-in's number is in the bytes that drawing wrote. A
// PNG of the page pictures' kind goes the same way, its compressed rows
// copied into the store as they are.
int PdfDocument::openPictureStore()
{
    // One store serves the document's pictures, laid end to end. It becomes a member only once it
    // is open, so after a failure the next picture tries again.
    if (m_pictureStore)
        return PW_OK;
    auto store = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pagewell-XXXXXX"));
    if (!store->open()) {
        return fail(PW_ERR_OUTPUT, QStringLiteral("The temporary file for the pictures cannot be created: %1")
                                       .arg(store->errorString()));
    }
    m_pictureStore = std::move(store);
    return PW_OK;
}

// Callers get a distinct code for a bad picture because they treat it differently: drawStreamed()
// reports it, while drawCopied() passes it on so that another reader can try.
template <class Stream, class Fill>
int PdfDocument::storeStream(Stream& stream, const Fill& fill, qint64* at, qint64* length)
{
    if (const int state = openPictureStore(); state != PW_OK)
        return state;
    *at = m_pictureStore->size();
    *length = 0;
    bool stored = m_pictureStore->seek(*at);
    // The picture is not read at all when the store cannot be positioned.
    const bool filled = stored && fill(*m_pictureStore, length);
    // What the store still buffers must reach it too.
    stored = stored && m_pictureStore->flush() && !stream.outFailed();
    if (filled && stored)
        return PW_OK;
    // The reason is fetched before the store is cut back, since that call can change the file's
    // error text.
    const QString storeError = stream.outFailed() ? stream.outFailure() : m_pictureStore->errorString();
    // Removes a half-written stream, so the next picture starts at this same position.
    m_pictureStore->resize(*at);
    // When both the store and the picture failed, the store's failure is the one reported: another
    // way of reading the picture would not cure it.
    if (!stored) {
        return fail(PW_ERR_OUTPUT,
                    QStringLiteral("The temporary file for the pictures cannot be written: %1").arg(storeError));
    }
    return PW_ERR_PICTURE;
}

int PdfDocument::placeStreamed(const QRectF& target, QSize size, int predictor, qint64 at, qint64 length)
{
    // A new image for each picture: Qt writes an image it has already seen only once, and each
    // streamed picture needs an object of its own to replace.
    QImage standIn(2, 2, QImage::Format_RGB32);
    standIn.fill(Qt::white);
    const qint64 before = m_output->written();
    m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    m_painter.drawImage(target, standIn);
    const qint64 drawn = m_output->written() - before;
    // The bytes of this drawing are the last ones in the output. If written() went from 10000 to
    // 10700, they are the last 700 of the tail. More than the tail holds leaves this empty, and
    // the search below then fails.
    const QByteArray bytes =
        drawn > 0 && drawn <= m_output->tail().size() ? m_output->tail().right(drawn) : QByteArray();
    static const QRegularExpression imageObject(
        QStringLiteral(R"((\d+) 0 obj\s*<<\s*/Type\s*/XObject\s*/Subtype\s*/Image\b)"));
    // Latin-1 turns each byte into one character, so binary image data among the bytes cannot
    // upset the conversion.
    const QRegularExpressionMatch found = imageObject.match(QString::fromLatin1(bytes));
    if (!found.hasMatch())
        return fail(PW_ERR_INTERNAL, QStringLiteral("The picture could not be placed on the page."));
    m_streamed.append({found.captured(1).toLongLong(), size, predictor, at, length});
    return afterWrite();
}

int PdfDocument::drawStreamed(const QRectF& target, BitmapStream& bitmap)
{
    qint64 at = 0, length = 0;
    const int state = storeStream(
        bitmap, [&](QIODevice& out, qint64* written) { return bitmap.deflateTo(out, written); }, &at, &length);
    // storeStream() sets no error text for this code, so the bitmap's own reason is recorded here.
    // For other failures the text is already set.
    if (state == PW_ERR_PICTURE)
        return fail(PW_ERR_PICTURE, bitmap.error());
    if (state != PW_OK)
        return state;
    return placeStreamed(target, bitmap.size(), 12, at, length);
}

int PdfDocument::drawCopied(const QRectF& target, PngStream& png)
{
    qint64 at = 0, length = 0;
    const int state = storeStream(
        png, [&](QIODevice& out, qint64* written) { return png.copyTo(out, written); }, &at, &length);
    // Nothing has been drawn yet at this point, so placePicture() can still read the file another
    // way without the picture appearing twice.
    if (state != PW_OK)
        return state;
    // A PDF image's PNG predictors take each row's own filter as PNG writes it.
    return placeStreamed(target, png.size(), 15, at, length);
}

bool PdfDocument::writeStreamedPictures(OutputFile& output, QMap<qint64, qint64>* offsets, QString* error)
{
    // Copying in pieces of 1 MiB bounds the memory used: a stream of 2.5 MiB goes over in three
    // reads.
    constexpr qint64 kChunk = 1 << 20;
    for (const StreamedPicture& picture : std::as_const(m_streamed)) {
        // The offset must be taken before the object's first byte is written.
        offsets->insert(picture.object, output.written());
        QByteArray head = QByteArray::number(picture.object) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n";
        head += "/Width " + QByteArray::number(picture.size.width()) + "\n/Height " +
                QByteArray::number(picture.size.height()) + "\n";
        // The length counts only the stored stream, not the line break before endstream. Colors
        // and Columns give the row length the predictor needs: 1000 pixels of 3 bytes plus the
        // filter byte make 3001 bytes.
        head += "/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length " + QByteArray::number(picture.length) +
                "\n/Filter /FlateDecode\n/DecodeParms << /Predictor " + QByteArray::number(picture.predictor) +
                " /Colors 3 /BitsPerComponent 8 /Columns " +
                QByteArray::number(picture.size.width()) + " >>\n>>\nstream\n";
        output.write(head);
        if (!m_pictureStore->seek(picture.at)) {
            *error = m_pictureStore->errorString();
            return false;
        }
        for (qint64 left = picture.length; left > 0;) {
            const QByteArray chunk = m_pictureStore->read(std::min(left, kChunk));
            // An empty read with bytes still due is an error; without this check the loop would
            // never end. A merely short read is fine, as only what came is subtracted.
            if (chunk.isEmpty()) {
                *error = QStringLiteral("the temporary file of the pictures cannot be read back: %1")
                             .arg(m_pictureStore->errorString());
                return false;
            }
            output.write(chunk);
            left -= chunk.size();
        }
        output.write("\nendstream\nendobj\n");
        // A failure stays set in the output, so one check after the whole object covers the writes
        // above.
        if (output.failed()) {
            *error = output.failure();
            return false;
        }
    }
    return true;
}

// Tries the readers from the cheapest in memory to the most general: bitmap rows, copied PNG rows,
// then the whole picture as a QImage. The target is worked out by the callback because the size
// and resolution are known only once a reader has opened the file.
int PdfDocument::placePicture(const QString& path, const std::function<QRectF(QSize, int, int)>& where)
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    const int limit = m_numbers.value(PW_NUM_PICTURE_LIMIT);
    // A bitmap of the page pictures' kind is checked against its header
    // either way: the picture reader would take one cut short for a picture
    // with blank rows.
    BitmapStream bitmap;
    switch (bitmap.open(path, limit)) {
    case BitmapStream::Opened::Ready:
        if (lossless())
            return drawStreamed(where(bitmap.size(), bitmap.dotsPerMeterX(), bitmap.dotsPerMeterY()), bitmap);
        // With JPEG compression the bitmap was opened only for its check; the picture reader below
        // loads it.
        break;
    case BitmapStream::Opened::Refused:
        return fail(PW_ERR_PICTURE, bitmap.error());
    case BitmapStream::Opened::OtherKind:
        break;
    }
    // A PNG of the page pictures' kind is copied as it is; one that turns
    // out damaged on the way is left to the picture reader, which refuses
    // what it cannot read whole.
    if (lossless()) {
        PngStream png;
        switch (png.open(path, limit)) {
        case PngStream::Opened::Ready:
            // Any result but a damaged picture is final, including a store that cannot be written.
            if (const int state = drawCopied(where(png.size(), png.dotsPerMeterX(), png.dotsPerMeterY()), png);
                state != PW_ERR_PICTURE)
                return state;
            break;
        case PngStream::Opened::Refused:
            return fail(PW_ERR_PICTURE, png.error());
        case PngStream::Opened::OtherKind:
            break;
        }
    }
    QString error;
    const QImage picture = ReadPicture(path, limit, &error);
    if (picture.isNull())
        return fail(PW_ERR_PICTURE, error);
    return drawPicture(where(picture.size(), picture.dotsPerMeterX(), picture.dotsPerMeterY()), picture);
}

// Draws the picture at its natural size. Each direction falls back to 96 dots per inch on its own
// when the file gives no resolution: 96 pixels are then 254 units, or 25.4 mm.
int PdfDocument::drawFromFile(int x, int y, const QString& path)
{
    return placePicture(path, [&](QSize pixels, int dpmX, int dpmY) {
        // Ten thousand units to the metre.
        const QSizeF size(pixels.width() / (dpmX > 0 ? dpmX : kDefaultDotsPerMeter) * 10000.0,
                          pixels.height() / (dpmY > 0 ? dpmY : kDefaultDotsPerMeter) * 10000.0);
        return pxRect(QRectF(QPointF(x, y), size));
    });
}

int PdfDocument::stretchDrawFromFile(const QRectF& box, const QString& path)
{
    // Unlike rectangle(), which turns a negative size round, this refuses it, and does so before
    // it looks for an open page.
    if (box.width() <= 0 || box.height() <= 0)
        return fail(PW_ERR_ARGUMENT, QStringLiteral("The picture's width and height must be positive."));
    // The picture's own size and resolution are ignored: it fills the box, and its proportions
    // change if the box has others.
    return placePicture(path, [&](QSize, int, int) { return pxRect(box); });
}

} // namespace pagewell
