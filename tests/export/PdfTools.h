#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>

// Reads written PDF files back with poppler's command-line tools, so the
// tests see what a PDF reader sees.
namespace PdfTools {

struct Info
{
    bool ok = false;
    int pages = 0;
    QList<QSizeF> pageSizes; // in points, one per page
    QString producer;
    QString title;
    QString version;
};

// pdfinfo: page count, every page's size, producer, title, version.
Info Read(const QString& pdf);

// pdftoppm: one page as a picture at `dpi`, or only the part `crop` of it
// (in pixels at that resolution).
QImage Render(const QString& pdf, int page, int dpi, const QRect& crop = QRect());

// pdftotext: the text of the whole document.
QString Text(const QString& pdf);

// One picture drawn on a page, as pdfimages -list tells it.
struct PlacedImage
{
    int page = 0;
    QString type; // "image", or "smask" for a picture's transparency
    QSize size;   // the picture's own, in pixels
    QString encoding; // "image" for lossless Flate, "jpeg" for JPEG
    int object = 0;   // the image object's number
};

// pdfimages -list: every picture drawn, each time it is drawn.
QList<PlacedImage> Images(const QString& pdf);

// The encoding of every embedded picture, as in Images.
QStringList ImageEncodings(const QString& pdf);

// pdfimages -png: the embedded pictures themselves, pixel for pixel.
QList<QImage> ExtractImages(const QString& pdf);

// Points for a length in tenths of a millimetre.
inline double Points(int units)
{
    return units / 254.0 * 72.0;
}

} // namespace PdfTools
