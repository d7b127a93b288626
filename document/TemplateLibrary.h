#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The templates a new card can start from. Two folders hold them: the
// templates that ship with the program (read-only, in the program's data
// folder) and the user's own (in the user's data folder, where "Save as
// Template" writes). A template is a card file ending in ".mrtt" in any
// letter case; its preview is the JPEG of the same name beside it
// (TemplatePreview). Nothing is cached: every listing reads the folders
// afresh.
namespace TemplateLibrary {

inline const QString kPreviewExtension = QStringLiteral(".jpg");

struct Entry
{
    QString name;        // the file name without ".mrtt": Party.final for Party.final.mrtt
    QString filePath;    // the template file itself
    QString previewPath; // its preview picture (which may be missing)
    bool shipped = false;
};

// The program's own templates and the user's.
QString ShippedFolder();
QString UserFolder();

// Makes the user's templates folder when it is missing; false with the
// system's reason when it cannot be made (a read-only home).
bool MakeUserFolder(QString* why);

// True when `path` names a file right in the user's templates folder (as it
// is, or through the links that lead to it): the only place the new-card
// dialog finds a template the user saved.
bool IsInUserFolder(const QString& path);

// The name of the template in a file of this name, or an empty string when
// the file is not a template. The extension starts at the last dot (a dot in
// the first place does not count) and is compared in lower case.
QString NameOf(const QString& fileName);

// The preview picture of a template file: its path with ".mrtt" (in any
// letter case) replaced by ".jpg", so Party.final.mrtt has Party.final.jpg.
QString PreviewPathFor(const QString& templatePath);

// The templates of both folders (either may be empty), sorted by name
// without regard to letter case. A user's template hides a shipped one of
// the same name (again ignoring case).
QList<Entry> List(const QString& userFolder, const QString& shippedFolder);
// The user's templates before the shipped ones.
QList<Entry> List();

// A typed save name made a template file name: ".mrtt" is added unless the
// name already ends in it (in any letter case), so Mom.final becomes
// Mom.final.mrtt.
QString CompletePath(const QString& typed);

} // namespace TemplateLibrary
