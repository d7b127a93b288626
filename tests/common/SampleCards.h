#pragma once

#include "elements/CElement.h"

#include <QByteArray>
#include <QList>

class CQuindleDoc;

// Cards and element lists with known content, shared by the document tests,
// the benchmarks and the fuzzer's seed generator. They need only the core.
namespace SampleCards {

// One element of every class, each with every field its record stores set
// to a value no constructor gives (distinct per element), and locked set.
// The text holds characters outside the cards' code page; the curves hold
// points with fractions; the picture has a fully transparent pixel.
QList<ElementPtr> EveryKind();

// A card holding EveryKind(), non-white backgrounds, a half-fold side-flip
// layout of 550 x 850.
void FillEveryKind(CQuindleDoc& doc);

// A card of `fold` whose section 3 is full of text: its picture, and the
// sheet that holds it, are far larger than the others (a half fold's sheets
// do not fit in a kilobyte), so a file size limit between them lets the first
// files of an export through and stops that one. Prepared for drawing.
void FillDenseText(CQuindleDoc& card, int fold);

// The whole card file of `doc` as bytes.
QByteArray CardBytes(const CQuindleDoc& doc);

// The card written the way earlier versions wrote it: the header with
// `versionText`, each element's base record without its opacity and shadow
// fields (an unused int in their place), and the card fields with an unused
// int before the section size; the fold type is written when `withFoldType`.
QByteArray EarlierVersionBytes(const CQuindleDoc& doc, const QString& versionText, bool withFoldType);

// A small ARGB picture whose pixel (1, 0) has alpha 0 and whose others have
// distinct alpha and colour values.
QImage SmallPicture();

} // namespace SampleCards
