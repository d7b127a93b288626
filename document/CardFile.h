#pragma once

#include "elements/CElement.h"
#include "platform/FileOutcome.h"
#include "platform/Prompt.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class Archive;
class CQuindleDoc;
struct CardSnapshot;
class QIODevice;

// The card file (".mrtc") and the template (".mrtt"): one binary stream of
// four header strings, the element list as class-tagged objects, and the
// card's own fields. The element-list encoding on its own is also what the
// clipboard carries.
namespace CardFile {

inline const QString kCardExtension = QStringLiteral(".mrtc");
inline const QString kTemplateExtension = QStringLiteral(".mrtt");
inline const QString kCurrentVersion = QStringLiteral("3.0.0");
inline const QString kEarlierVersionMessage = QStringLiteral(
    "This file is created with an earlier version of Quenlow Mirthel.\nYou can open it, but after you "
    "save the file you have to use\nthis version or the latest version to modify your card.");

// Reads a card file into `doc`, replacing its content: Done when the whole
// card was read, with the EarlierVersion warning for a file of an earlier
// version. It fails with
// - CannotOpen (and the reason in `why`) when the file could not be opened;
//   the card is unchanged. Only a regular file is opened as a card: a pipe
//   or a device named as one would never end.
// - Damaged when reading stopped at a fault; the card holds what came
//   before it. Whoever opened the file must not let a later Save overwrite
//   the damaged original with the part that was read: the card is to be
//   opened untitled and modified. A card file stores its fold and sheet
//   last: when a card's file (its header says so) stops before them, or
//   they are not a layout any card has, the card keeps the default layout
//   while its elements were placed for another, and the outcome carries the
//   LayoutLost warning. Whoever opened it lets the user choose them
//   (CardEditing::RestoreLayout), before anything else is done with it.
// It tells nobody anything; Messages() gives what the window shows.
FileOutcome Read(const QString& path, CQuindleDoc& doc);
FileOutcome ReadStream(QIODevice& device, CQuindleDoc& doc);

inline const QString kLayoutLostText =
    QStringLiteral("The card's fold and sheet size were lost; please choose them.");

// What the window shows for a card read: the note on a card of an earlier
// version, then the error when it was damaged, which says so too when the
// card's layout was lost (a file that could not be opened is the opener's
// to tell: it knows how the user named it).
QList<Prompt::Message> Messages(const FileOutcome& read);

// The layout a card file stores, read without its elements: the version
// from the header, the section size and fold type from the fields the file
// ends with. A template may hold large pictures, and a dialog that only
// wants to know how the card is folded should not decode them. Empty when
// the file cannot be opened or does not end in a layout a card can have
// (the same bounds the full read checks); nothing is shown.
struct Layout
{
    int sectionWidth = 0;
    int sectionHeight = 0;
    int foldType = 0;
};
std::optional<Layout> ReadLayout(const QString& path);
std::optional<Layout> ReadLayoutStream(QIODevice& device);

// Writes the card; an earlier file of that name is replaced only once the
// whole new file is on disk. Fails with CannotWrite (and the reason in
// `why`) leaving the old file on any failure; nothing is shown.
FileOutcome Write(const QString& path, const CQuindleDoc& doc);
// The same for a snapshot of a card, which may be written on any thread.
FileOutcome Write(const QString& path, const CardSnapshot& card);
// Writes the card into an open device. Throws ArchiveError.
void WriteStream(QIODevice& device, const CQuindleDoc& doc);
void WriteStream(QIODevice& device, const CardSnapshot& card);

// The element list: a count, then each element as a class-tagged object.
void WriteElements(Archive& ar, const QList<ElementPtr>& elements);
// Reads an element list, appending each element to `into` as it is read (so
// a fault leaves the ones before it) and setting its kind from its class.
// Throws ArchiveError.
void ReadElements(Archive& ar, QList<ElementPtr>& into);

// The element list as one block of bytes (the clipboard's format), and back.
// Decoding returns false on malformed data; `elements` then holds what was
// read before the fault.
QByteArray EncodeElements(const QList<ElementPtr>& elements);
bool DecodeElements(const QByteArray& bytes, QList<ElementPtr>& elements);

} // namespace CardFile
