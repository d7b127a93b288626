#pragma once

#include "elements/CElement.h"

#include <QImage>
#include <QString>
#include <QStringList>

class CQuindleDoc;

// The ready-made content a card can take: the greeting pictures and the
// verses that ship with the program, and how each is put on the card.
namespace CardContent {

// --- greetings
QString GreetingsFolder();
// A file name with one of the greeting picture extensions (bmp, jpg, jpeg,
// gif, png, wmf, tif), taken from the last dot and compared in lower case.
bool IsGreetingPicture(const QString& fileName);
// Reads a greeting picture: a metafile played at its own size on white, any
// other picture decoded as a picture file. Null when it cannot be read.
QImage LoadGreeting(const QString& path);
// The greeting pictures directly in `folder`, sorted without regard to
// letter case.
QStringList GreetingNames(const QString& folder);

// Puts the picture on the current section as a picture element, placed as
// every new picture is (PicturePlacement: inside the inner border, centred
// on the section), on top of everything, and the only element selected. Pushes an
// undo snapshot first and marks the card modified. Does nothing for a null
// picture and returns the element (nullptr when nothing was added).
ElementPtr InsertGreeting(CQuindleDoc& doc, const QImage& picture);

// --- verses
QString VerseFile();

struct Verse
{
    QString front;
    QString inside;
};
// A verse line: the front message up to the first "|", the inside message
// after it. A line without "|" gives two empty messages.
Verse SplitVerse(const QString& line);

// How the verse list shows a line: "front / inside"; a line without "|"
// as it is.
QString VerseListText(const QString& line);

// The occasion of `occasions` that suits a card made from the template
// `templatePath`, by the words of the template's name: "Birthday Balloons"
// is a "Birthday" card, "Valentine Hearts" a "Valentine's Day" one. An
// occasion counts when its first word is one of the name's; of those, the
// one with the most words of the name wins (a whole word more than a word
// of the same stem), then the one named earliest. -1 when none suits, or
// for a card from no template.
int OccasionFor(const QString& templatePath, const QStringList& occasions);

// The two text elements of a verse, 14 points high: the front message on
// the front, the inside message on "Inside 2", or on the back of a postcard.
// Each takes the face, colour and alignment of the largest text on its
// section (bold blue Arial, left and top aligned, when there is none), goes
// into the largest free area of the section inside the inner border, and
// has a box that fits its lines. Each is added with its own undo snapshot,
// the selection is cleared, and the card is marked modified. Empty messages
// still give their elements.
void InsertVerse(CQuindleDoc& doc, const Verse& verse);

inline constexpr QRgb kVerseColor = 0xFF0000FF;
inline constexpr int kVerseFontHeight = 14;
// A free area narrower than this takes no verse: the whole page inside the
// border does.
inline constexpr int kNarrowestVerse = 100;

} // namespace CardContent
