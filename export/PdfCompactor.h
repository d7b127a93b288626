#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

// Makes a PDF file written by Qt's PDF writer smaller without changing what
// it shows. The writer puts in every gradient's functions and shading, every
// pattern's picture and every length as objects of their own, again for each
// fill: here objects that are the same byte for byte once their references
// are (gradient functions, shadings, pictures, font parts) are kept once,
// stream lengths go into their streams, and what nothing refers to any more
// is left out. On the way the caller may put pictures of its own in place of
// the writer's.
namespace PdfCompactor {

// A picture object in place of one the writer made: the entries of its
// dictionary (without /Length and /SMask) and its stream, and a soft mask
// the same way when `maskEntries` is not empty.
struct Picture
{
    QByteArray entries;
    QByteArray data;
    QByteArray maskEntries;
    QByteArray maskData;
};

// Given an image object's dictionary and its stream as the writer made them,
// the picture to put in its place, or nothing to keep the object.
using Replace = std::function<std::optional<Picture>(QByteArrayView dictionary, QByteArrayView stream)>;

// The smaller file; an empty array when `pdf` is not laid out as the writer
// lays out its files (one cross-reference table that finds every object).
QByteArray Compact(const QByteArray& pdf, const Replace& replace = {});

} // namespace PdfCompactor
