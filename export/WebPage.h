#pragma once

#include "platform/FileOutcome.h"
#include "platform/Prompt.h"

#include <QString>
#include <QStringList>

class CQuindleDoc;

// The card as a small web page: an HTML page made from the template
// "htmltpl.dat" in the program's folder, and one upright JPEG picture per
// section at 100 dots per inch beside it (party.html shows party1.jpg to
// party4.jpg).
//
// The template refers to the pictures by the placeholders IMGTPL1.JPG to
// IMGTPL4.JPG and may name the page's title by PAGETITLE and each section's
// name ("Front", "Inside 1", ...; a postcard's second section is "Back") by
// NAMETPL1 to NAMETPL4. What shows section n may stand between the marks
// <!--SECTIONn--> and <!--/SECTIONn-->: it is left out, marks and all, for a
// card without that section (a postcard has two), so the page never shows a
// picture that was not written. The template's lines are joined without
// line breaks before the placeholders are replaced, so a placeholder may be
// split over two lines.
namespace WebPage {

inline const QString kTemplateName = QStringLiteral("htmltpl.dat");
// A template is a page of a few kilobytes; a file larger than this is none.
inline constexpr qint64 kLargestTemplateBytes = qint64(1) << 20;

// The template shipped beside the program.
QString TemplatePath();

// The page path for the name the user chose: a name ending in .html or .htm
// (in any case) is kept, any other gets ".html" appended (party.txt becomes
// party.txt.html).
QString PagePath(const QString& chosen);

// The page's file name without folder and extension: party for /cards/party.html.
QString BaseName(const QString& pagePath);

// The page's text for a card of `foldType`: the template's lines joined,
// the sections the card lacks left out, each picture placeholder replaced by
// the base name, percent-encoded, + "1.jpg" .. "4.jpg", each section name
// placeholder by the section's name, and the title placeholder by the base
// name escaped for HTML. A name never adds markup to the page.
QString PageText(const QString& templateText, const QString& baseName, int foldType);

// Reads the template and writes the page of a card of `foldType`; the page
// file is replaced only once it is complete.
FileOutcome WritePage(const QString& pagePath, const QString& templatePath, int foldType);

// Whether the page of `doc` can be made at all, known before anything is
// written: the template must be there and hold something (CannotOpen or
// Damaged, about the template, when it does not), and the pictures must not
// be too large (CardExport::Check). The window checks it before it asks
// about the pictures it would replace.
FileOutcome Check(const CQuindleDoc& doc, const QString& pagePath,
                  const QString& templatePath = TemplatePath());

// Writes the page and the section pictures (the page path without its
// extension + "1.jpg" ...; two for a postcard), leaving out the pictures
// in `keep` (the user chose to keep them; the outcome is then Refused).
// The page and the pictures are put in place together or not at all:
// Failed when the template could not be read or the page or a picture
// could not be written, and no file is replaced then. The card must be
// prepared for drawing (CQuindleDoc::PrepareForDrawing).
FileOutcome Export(const CQuindleDoc& doc, const QString& pagePath, const QStringList& keep = {},
                   const QString& templatePath = TemplatePath());

// The files Export writes for `pagePath` (the page first), for a card of `foldType`.
QStringList FilesWritten(const QString& pagePath, int foldType);

// What the window shows when an export to `pagePath` failed (nothing
// otherwise: the window adds its CreatedText note itself).
QList<Prompt::Message> Messages(const FileOutcome& outcome, const QString& pagePath);

// The note shown once the page is written: where it is and which files to
// upload to put it online (the page and the pictures of a card of
// `foldType`).
QString CreatedText(const QString& pagePath, int foldType);

} // namespace WebPage
