#pragma once

#include "export/FoldImposition.h"

class CQuindleDoc;
class QPrinter;
class QWidget;

// The print job around the fold imposition: the card's sheet as the paper,
// the page count of the fold type, portrait sheets, the printable area's
// offsets, the two-sided reminder and the inner-border warning. Print
// preview shows the same pages side by side.
namespace CardPrinter {

// The program's printer: print setup, printing and preview share it.
QPrinter& SharedPrinter();

// The print dialog, then (printing only) the two-sided reminder and, when an
// element crosses the inner border, the warning; then the pages. Returns
// false when the user cancelled anywhere or the printer failed.
bool Print(CQuindleDoc& doc, QWidget* parent);

// Qt's print preview of the card's pages, side by side. Showing the preview
// asks nothing; its Print button asks what File > Print asks.
void Preview(CQuindleDoc& doc, QWidget* parent);

// Prints every page on `printer` without asking (the command line). Says so
// when the printer has no paper of the card's sheet size.
bool PrintAll(QPrinter& printer, CQuindleDoc& doc);

// Draws pages from..to (1-based) on the printer, or on the preview's pages,
// which show a grey desk around the sheet.
bool PrintPages(QPrinter& printer, CQuindleDoc& doc, int from, int to, FoldImposition::Device device);

// The printer set up for the card: the card's sheet as its paper, portrait,
// every page of the fold type.
void PrepareForCard(QPrinter& printer, const CQuindleDoc& doc);

} // namespace CardPrinter
