#pragma once

#include <QString>

class CQuindleDoc;
class QPainter;

// Where the printer's printable area lies on the paper, in inches from the
// paper's top-left corner.
struct PrinterOffsets
{
    float x = 0.0f;
    float y = 0.0f;
};

// Puts the sections of a card on the printed sheet: which sections go on
// which side, where each lands, which are turned a quarter or a half turn so
// that they read the right way up once the sheet is folded, and the section
// colours under them. Print, print preview, the command line and the tests
// all draw through it.
namespace FoldImposition {

// The question that reminds the user to switch on two-sided printing, with
// the short side for the half folds and the NoteCard side-flip, the long side
// for the postcard; empty for the fold types printed on one side.
QString TwoSidedReminder(int foldType);

// True when an element (of any section, background pictures aside) reaches
// outside the dotted inner border (CQuindleDoc::InnerBorderRect).
bool CrossesInnerBorder(const CQuindleDoc& doc);
// The warning shown then, as a question: continue, or cancel the job.
QString InnerBorderWarning();

// What printing does to the card before its pages are drawn: the fields
// drawing follows are brought up to date, and the quarter side fold empties
// the selection and the tracker.
void PrepareCard(CQuindleDoc& doc);

// What a page is drawn on: paper, which starts white, or the print
// preview's page, which starts grey.
enum class Device
{
    Paper,
    Preview,
};

// Draws side `page` (1 or 2) of the card. The painter's units are
// hundredths of an inch and its origin is the top-left corner of the
// printable area, which lies `offsets` from the paper's corner.
//
// The elements of a turned section are drawn as turned copies: the card
// itself is only read. A failure throws, and leaves the page as far as it
// got.
void PrintPage(QPainter& painter, const CQuindleDoc& doc, int page, const PrinterOffsets& offsets,
               Device device);

} // namespace FoldImposition
