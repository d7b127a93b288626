#pragma once

#include "platform/FileOutcome.h"
#include "platform/Prompt.h"

#include <QSize>
#include <QString>
#include <QStringList>

class AtomicFileSet;
class CQuindleDoc;
class ExportProgress;

// Exports a card as files: the printable sheets as pictures or as a PDF, or
// every section upright in a picture of its own. An export asks and tells
// nothing: the window checks it (Check), asks about the existing files it
// would replace (Files) and passes the answers in the options, then shows
// the Messages of the outcome; the command line prints its own line.
namespace CardExport {

inline const QString kImageWrittenText = QStringLiteral("Successfully exported as image at:\n");
inline const QString kImagesWrittenText = QStringLiteral("Successfully exported as images at:\n");
// What the window says once the sheet pictures `written` are saved: each
// file, one a line.
QString WrittenText(const QStringList& written);

// No sheet or section picture of an export may have more pixels than this
// (1.5 gigapixels): a 25-inch sheet at 600 dots per inch has 225 million.
inline constexpr qint64 kLargestPicturePixels = 1'500'000'000;
// Why an export of pictures of `size` is refused; empty when it is not.
QString TooLargeText(QSize size);

// What an export makes, and the answers to the questions asked before it.
struct Options
{
    enum class Output
    {
        SheetPictures,   // each printable sheet a picture: one sheet as named, two as name1 and name2
        SheetPdf,        // the sheets as the pages of a PDF, each page filled by its sheet's picture
        VectorPdf,       // the sheets as a PDF of drawings (VectorPdf)
        SectionPictures, // every section upright, a picture each: name1, name2 ...
    };

    Output output = Output::SheetPictures;
    float factor = 1.0f;    // dots per inch / 100, for everything but the vector PDF
    bool frontOnly = false; // SectionPictures: the front alone
    // Files of the export's set that stay as they are (the user chose to
    // keep them): they are left out, the outcome is Refused, and the others
    // are written all the same. Any other file is replaced.
    QStringList keep = {};
    ExportProgress* progress = nullptr; // SheetPdf; may be null
};

// The files an export to `fileName` writes, in the order of its set: the
// ones the window asks about, when they exist, before it starts one.
QStringList Files(const CQuindleDoc& doc, const QString& fileName, const Options& options);

// Refuses, before anything is rendered, an export whose pictures would have
// more than kLargestPicturePixels (TooLarge); Done when it can be made.
FileOutcome Check(const CQuindleDoc& doc, const QString& fileName, const Options& options);

// Exports the card to `fileName` as the options say. The files of a set
// (two sheets, the section pictures) are put in place together or not at
// all (AtomicFileSet), and a PDF replaces an earlier file only once it is
// complete. The card must be prepared for drawing
// (CQuindleDoc::PrepareForDrawing).
FileOutcome Export(const CQuindleDoc& doc, const QString& fileName, const Options& options);

// The section pictures of `path` (as SectionPictures) written into `files`,
// to be put in place with the rest of the set when its owner commits it
// (the web page and its pictures). `written` lists the pictures of the set.
FileOutcome AddSectionPictures(const CQuindleDoc& doc, const QString& path, const Options& options,
                               AtomicFileSet& files);

// What the window shows for the outcome of an export to `fileName`: why it
// failed, or the note that it was written (the section pictures have none).
// Nothing when the user kept every file.
QList<Prompt::Message> Messages(const FileOutcome& outcome, const QString& fileName, Options::Output output);

} // namespace CardExport
