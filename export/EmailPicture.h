#pragma once

#include "export/PictureWriter.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class CQuindleDoc;

// The one picture of a card that goes into an e-mail: all its sections in
// one of four arrangements, or a single section, at 100 dots per inch. A
// postcard has two sections: side by side or one above the other (the two
// arrangements of four in a square would leave half the picture blank, so
// they are not offered for it), and its back is its second section.
namespace EmailPicture {

enum Arrangement
{
    AcrossAndDown = 1,   // 1-2 / 3-4
    DownAndAcross = 2,   // 1-3 / 2-4
    StackHorizontal = 3, // 1-2-3-4, a postcard's 1-2
    StackVertical = 4,   // 1/2/3/4, a postcard's 1/2
    CurrentPage = 5,
    FrontPage = 6,
    InsidePage1 = 7,
    InsidePage2 = 8,
    BackPage = 9,
};

struct Place
{
    int section; // 1 to 4
    QPoint at;   // the section picture's top-left corner
};

bool IsValid(int arrangement);

// The arrangements offered for a card of `foldType`: for all its pages
// (AcrossAndDown ... StackVertical), and for one page at a time, in the
// order the dialog lists them ("Current Page", "Front Page", ...).
QList<int> AllPagesArrangements(int foldType);
QList<int> PageArrangements(int foldType);

// The picture's size for sections of w x h pixels of a card of `foldType`.
QSize PictureSize(int arrangement, int w, int h, int foldType);

// Where each section the arrangement shows goes, for sections of w x h
// pixels of a card of `foldType`; `currentSection` is the one "Current
// Page" shows.
QList<Place> Places(int arrangement, int w, int h, int currentSection, int foldType);

// The picture at factor `k` (dots per inch / 100): each section filled with
// its colour and its elements drawn, as the other exports render it. The
// card must be prepared for drawing (CQuindleDoc::PrepareForDrawing).
QImage Compose(const CQuindleDoc& doc, int arrangement, float k = 1.0f);

// Composes the picture and writes it to `path` as its extension says
// ("png" for the e-mail picture), replacing a file of that name: the window
// asks first where the name may be one of the user's files.
FileOutcome Write(const CQuindleDoc& doc, const QString& path, int arrangement);

} // namespace EmailPicture
