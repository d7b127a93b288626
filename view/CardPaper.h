#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

class CQuindleDoc;
class QPrinter;

// The paper a card prints on: the card's own sheet, whatever the printer or
// the locale would choose by default. A sheet that is a standard size is
// asked for by that name (so the printer feeds its Letter or A4 tray); any
// other sheet is a custom size.
namespace CardPaper {

// The card's sheet (its fold type and section size) as a page size.
QPageSize ForCard(const CQuindleDoc& doc);

// Puts the card's sheet on `printer`, portrait. False when the printer's
// page layout did not take it.
bool Put(QPrinter& printer, const CQuindleDoc& doc);

// Whether a printer that lists `supported` sizes (and takes custom sizes
// between `smallest` and `largest` when `customSizes`) can feed `paper`.
bool Takes(const QPageSize& paper, const QList<QPageSize>& supported, bool customSizes,
           const QPageSize& smallest, const QPageSize& largest);

// When `printer` is a real printer that cannot feed the card's sheet, tells
// the user so (the job still goes on: the paper may be fed by hand). False
// when it told.
bool CheckPrinter(const QPrinter& printer, const CQuindleDoc& doc);

// The warning for a printer that has no such paper.
QString CannotTakeText(const QString& printerName, const QPageSize& paper);

} // namespace CardPaper
