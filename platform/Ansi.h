#pragma once

#include <QByteArray>
#include <QString>

// Text in the cards' 8-bit code page (Windows-1252), both ways. Card files and
// the clipboard carry texts in this code page; in memory every text is a
// QString.
namespace Ansi {

// Bytes of the code page to text. Every byte decodes (the five unassigned
// bytes map to the control characters of the same number, as Windows does).
QString decode(const QByteArray& bytes);

// Text to bytes of the code page. Characters the code page cannot hold become
// '?'; `lossless` (when given) tells whether every character survived.
QByteArray encode(const QString& text, bool* lossless = nullptr);

// True when every character of `text` has a byte in the code page.
bool canEncode(const QString& text);

} // namespace Ansi
