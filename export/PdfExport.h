#pragma once

#include <QImage>
#include <QList>
#include <QString>

class ExportProgress;
class PdfPageFiles;

// Writes the printable sheets of a card as a PDF file, one page per sheet,
// each page filled edge to edge by its sheet picture, through the PDF
// library (PdfLibrary). The library gets nothing but these pictures, losslessly.
//
// The sheets come as files in a PdfPageFiles folder (what the sheet renderer
// writes) or, for callers that hold them in memory, as pictures. Either way
// the page pictures are deleted, with their folder, when the export ends.
class PdfExport
{
public:
    // The page length in the library's unit (tenths of a millimetre) for a
    // sheet side of `sheetPixels` rendered at factor `k` (dots per inch / 100):
    // pixels x 2.54 / k with 2.54 as the 32-bit float it was always stored
    // as, worked out in double precision and truncated. 850 pixels at k = 1
    // give 2158.
    static int PageLength(int sheetPixels, float k);

    // Writes `pageCount` pages from `pages` (page i in pages.pagePath(i)) to
    // `pdfPath`. The sheets are `sheetWidth` x `sheetHeight` pixels, rendered
    // at factor `k`. Tells the user the outcome and returns true when the PDF
    // was written completely. `progress` may be null.
    static bool Run(int sheetWidth, int sheetHeight, float k, const QString& pdfPath, PdfPageFiles& pages,
                    int pageCount, ExportProgress* progress = nullptr);

    // The same for sheets in memory (all of the first sheet's size): writes
    // them to a private page folder first.
    static bool Run(const QList<QImage>& sheets, float k, const QString& pdfPath,
                    ExportProgress* progress = nullptr);

    static const QString kLoadFailedText;
    static const QString kCreateFailedText;
    // The failure message; `why`, the reason, follows on a line of its own.
    static QString WriteFailedText(const QString& pdfPath, const QString& why = QString());
    // The reason a WriteFailedText gives (empty when it gives none), or a null
    // string when `message` is no such text.
    static QString WriteFailureReason(const QString& message);
    static QString SucceededText(const QString& pdfPath);
};
