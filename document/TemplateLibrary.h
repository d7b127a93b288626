#pragma once

#include "platform/FileOutcome.h"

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

// Whether a template file of this name may be made: its name (the file's
// name, the folder aside) holds no line break, which the template list,
// the tooltips and the command line's lines would break at.
bool IsValidName(const QString& templatePath);
QString InvalidNameText(const QString& templatePath);

// Reads the template whole into a card of its own, as a new card starting
// from it would: Done when it can, else CannotOpen or Damaged. Nothing is
// shown.
FileOutcome Check(const QString& templatePath);
// What the window says, once, of a template that cannot be read as a card.
QString DamagedText(const QString& templatePath);

} // namespace TemplateLibrary
