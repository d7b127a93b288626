#pragma once

#include "export/FoldImposition.h"

#include <QImage>
#include <QString>

class CQuindleDoc;
class QPrinter;
class QWidget;

// The print job around the fold imposition: the card's sheet as the paper,
// the page count of the fold type, portrait sheets, the printable area's
// offsets, the job's name, the two-sided reminder and the inner-border
// warning. Print
// preview shows the same pages side by side.
namespace CardPrinter {

// The names of the inner-border question's buttons.
inline const QString kPrintChoice = QStringLiteral("Print");
inline const QString kPreviewChoice = QStringLiteral("Preview");
inline const QString kCancelChoice = QStringLiteral("Cancel");
// The two-sided instruction's buttons.
inline const QString kContinueChoice = QStringLiteral("Continue");

// The program's printer: print setup, printing and preview share it.
QPrinter& SharedPrinter();

// First, when an element crosses the inner border, the border question
// (Print, Preview, which opens the print preview instead, or Cancel); then
// the two-sided instruction with `foldPicture`, the picture of the card's
// fold, beside it, so that the print dialog that follows is set up for it;
// then the print dialog and the pages. Returns false when nothing was
// printed: the user cancelled anywhere, chose the preview, or the printer
// failed.
bool Print(CQuindleDoc& doc, QWidget* parent, const QImage& foldPicture = QImage());

// Qt's print preview of the card's pages, side by side. Showing the preview
// asks nothing; its Print button asks what File > Print asks (there, Preview
// goes back to the preview).
void Preview(CQuindleDoc& doc, QWidget* parent, const QImage& foldPicture = QImage());

// Prints every page on `printer` without asking (the command line). Says so
// when the printer has no paper of the card's sheet size.
bool PrintAll(QPrinter& printer, CQuindleDoc& doc);

// Draws pages from..to (1-based) on the printer, or on the preview's pages,
// which show a grey desk around the sheet.
bool PrintPages(QPrinter& printer, CQuindleDoc& doc, int from, int to, FoldImposition::Device device);

// The printer set up for the card: the card's sheet as its paper, portrait,
// every page of the fold type, the job named after the card's title.
void PrepareForCard(QPrinter& printer, const CQuindleDoc& doc);

} // namespace CardPrinter
