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

// The two text elements of a verse, bold blue Arial 14 points: the front
// message on the front, the inside message on "Inside 2", or on the back of a
// postcard. Each is added with its own undo snapshot, the selection is
// cleared, and the card is marked modified. Empty messages still give their
// elements.
void InsertVerse(CQuindleDoc& doc, const Verse& verse);

// Where the verse's text elements go.
inline constexpr int kVerseLeft = 120;
inline constexpr int kVerseTop = 200;
inline constexpr int kVerseRight = 400;
inline constexpr int kVerseBottom = 400;
inline constexpr QRgb kVerseColor = 0xFF0000FF;
inline constexpr int kVerseFontHeight = 14;

} // namespace CardContent
