#pragma once

#include "platform/FileOutcome.h"
#include "platform/Prompt.h"

#include <QImage>
#include <QList>
#include <QSize>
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
// The export tells nobody anything: it returns what came of it, and
// Messages() gives what the window shows for that.
class PdfExport
{
public:
    // The page length in the library's unit (tenths of a millimetre) for a
    // sheet side of `sheetPixels` rendered at factor `k` (dots per inch / 100):
    // pixels x 2.54 / k with 2.54 as the 32-bit float it was always stored
    // as, worked out in double precision and truncated. 850 pixels at k = 1
    // give 2158.
    static int PageLength(int sheetPixels, float k);

    // The page pictures of one export.
    struct Pages
    {
        PdfPageFiles* files = nullptr; // page i in files->pagePath(i)
        int count = 0;
        QSize sheetSize;     // every sheet's size in pixels
        float factor = 1.0f; // the factor (dots per inch / 100) they were rendered at
    };

    // Writes the pages to `pdfPath`. Done only when the PDF was written
    // completely; an earlier file of the name is left as it was otherwise.
    // `progress` may be null.
    static FileOutcome Run(const Pages& pages, const QString& pdfPath, ExportProgress* progress = nullptr);

    // The same for sheets in memory (all of the first sheet's size): writes
    // them to a private page folder first.
    static FileOutcome Run(const QList<QImage>& sheets, float k, const QString& pdfPath,
                           ExportProgress* progress = nullptr);

    // What the window shows for the outcome of a PDF export to `pdfPath`:
    // the success note, or why it failed.
    static QList<Prompt::Message> Messages(const FileOutcome& outcome, const QString& pdfPath);

    static const QString kLoadFailedText;
    static const QString kCreateFailedText;
    // The failure message; `why`, the reason, follows on a line of its own.
    static QString WriteFailedText(const QString& pdfPath, const QString& why = QString());
    static QString SucceededText(const QString& pdfPath);
};
