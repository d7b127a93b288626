#pragma once

#include <QString>
#include <QStringList>

// How the export dialog turns the file the user chose into what gets
// written: the file name, its type and whether pictures or a PDF come out.
struct ExportChoice
{
    QString fileName;
    QString outputType;        // lower-case extension: "pdf", "jpg", "png", ...
    bool pictureOutput = true; // false: a PDF
    bool vector = false;       // a PDF of drawings rather than of sheet pictures
};

namespace ExportNaming {

// The save dialog's file types, in order (entry 1 is the PDF, 3 the JPEG,
// 7 the PDF of drawings).
QStringList BrowseFilters();
// The entry preselected for an output type: the PDF entry for "pdf", else JPEG.
int PreselectedFilter(const QString& outputType);
// The extension that goes with an entry (1-based): pdf, bmp, jpg, gif, png,
// tif, pdf.
QString FilterExtension(int filter);

// What the save dialog starts with: the folder of the last path the user
// chose (`last` itself when it is a folder; the home folder when neither is
// there, as when the documents folder was never made) and the card's title,
// without a card file's extension, as the name.
QString BrowseStart(const QString& last, const QString& cardTitle);

// The name chosen in the save dialog with entry `filter`: a known extension
// (pdf, bmp, jpg, jpeg, gif, png, tif) is kept and gives the type; any other
// extension, or none, gets the entry's extension appended. A PDF is written
// exactly when the resulting type is "pdf"; a PDF of drawings when, besides,
// the entry is the vector one.
ExportChoice AfterBrowse(const QString& chosen, int filter);

// A name typed into the dialog without browsing: a known extension gives the
// type as above; without one the command's own type (`commandType`, "jpg"
// or "pdf") is appended.
ExportChoice FromTypedName(const QString& typed, const QString& commandType);

} // namespace ExportNaming
