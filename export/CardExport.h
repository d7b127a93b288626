#pragma once

#include <QSize>
#include <QString>

class AtomicFileSet;
class CQuindleDoc;
class ExportProgress;

// Exports a card as files: the printable sheets as pictures or as a PDF, or
// every section upright in a picture of its own.
namespace CardExport {

inline const QString kImageWrittenText = QStringLiteral("Successfully exported as image at:\n");
inline const QString kImagesWrittenText = QStringLiteral("Successfully exported as images at:\n");

// No sheet or section picture of an export may have more pixels than this
// (1.5 gigapixels): a 25-inch sheet at 600 dots per inch has 225 million.
inline constexpr qint64 kLargestPicturePixels = 1'500'000'000;
// Why an export of pictures of `size` is refused; empty when it is not.
QString TooLargeText(QSize size);

// What came of an export.
enum class Outcome
{
    Written,  // every file was written
    Declined, // the user kept an existing file (others may have been written)
    Failed,   // a file could not be written; the user has been told
};

// Renders the sheets at factor `k` (dots per inch / 100). With
// `pictureOutput` each sheet is written by the picture writer to `fileName`
// (one sheet as named, two as name1 and name2), asking before overwriting
// when `ask` is set, and the success message names the file or its folder.
// Two sheets are put in place together or not at all (AtomicFileSet), every
// question asked before either is written. Otherwise the sheets become the
// pages of a PDF file `fileName`. Sheets larger than kLargestPicturePixels
// are refused with a message before anything is rendered.
Outcome ExportSheets(const CQuindleDoc& doc, const QString& fileName, float k, bool pictureOutput, bool ask,
                     ExportProgress* progress = nullptr);

// The printable sheets as a PDF of drawings (VectorPdf) in `fileName`,
// asking before overwriting when `ask` is set. An existing file is replaced
// only once the new one is complete. Tells the outcome, as the PDF of
// pictures does.
Outcome ExportVectorPdf(const CQuindleDoc& doc, const QString& fileName, bool ask);

// Every section upright in a picture of its own at factor `k`: `path`
// without its extension + the section number + the extension (party.jpg
// gives party1.jpg ...). Four sections, two for a postcard, or only the
// front with `frontOnly`. Asks about each existing file in turn before any
// is written, when `ask` is set, and leaves out those kept; the others are
// put in place together or not at all (AtomicFileSet). Shows no message of
// its own but "Failed to save." and why.
Outcome WriteSectionPictures(const CQuindleDoc& doc, const QString& path, float k, bool frontOnly, bool ask);

// As WriteSectionPictures, but the pictures are written into `files`, to be
// put in place with the rest of the set when its owner commits it (the web
// page and its pictures).
Outcome AddSectionPictures(const CQuindleDoc& doc, const QString& path, float k, bool frontOnly, bool ask,
                           AtomicFileSet& files);

} // namespace CardExport
