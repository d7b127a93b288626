#pragma once

#include <QString>
#include <QStringList>

// The name of the e-mail picture: a plain name the picture is sent under,
// or, to send it later, the full path of the file to keep it in.
namespace EmailNaming {

inline const QString kSaveToFileText =
    QStringLiteral("Please click on 'Save to File...' button to enter a file name.\n Or, enter a file name "
                   "including the full path.");
inline const QString kBadNameText = QStringLiteral(
    "Please enter an Image Name using alphabets, numbers and spaces only.\nExample: Happy Birthday, "
    "Happy New Year, Missing You.");
inline const QString kLongNameText = QStringLiteral("Please enter a smaller file name.");
constexpr int kLongestName = 50;

// What is wrong with `name` (trimmed), or an empty text when it will do. To
// send later it must be a full path; else a plain name of at most
// kLongestName characters without \ / : * ? ' " < > |.
QString Problem(const QString& name, bool sendLater);

// The file types of "Save to File...", in order (entry 1 is PNG).
QStringList SaveFilters();
// The extension of an entry (1-based): png, bmp, jpg, gif, tif.
QString FilterExtension(int filter);
// The path chosen in the save dialog with entry `filter`: a picture
// extension (bmp, jpg, gif, png, tif) is kept, any other or none gets the
// entry's extension appended.
QString AfterSaveDialog(const QString& chosen, int filter);

// Where the picture is written: in `attachmentFolder` as name + ".png" to
// send now; to send later, the path itself, with ".png" added when it has
// no extension.
QString PicturePath(const QString& name, bool sendLater, const QString& attachmentFolder);

} // namespace EmailNaming
