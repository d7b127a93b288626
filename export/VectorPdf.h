#pragma once

#include <QString>

class CQuindleDoc;
class QIODevice;

// The card as a PDF of drawings rather than pictures: each printable sheet
// is a page the size of the sheet, laid out as the sheet pictures are (each
// section turned into its place and clipped to it), with the elements drawn
// straight onto it. Texts
// stay texts (selectable, their fonts embedded), shapes, lines and fills stay
// vectors (hatches become tiling patterns), pictures go in once at their own
// resolution.
namespace VectorPdf {

// Writes the pages to `out`. False, with the reason in `why`, when the
// document could not be made; a device that refused bytes tells so itself
// (QFileDevice::error).
bool Write(const CQuindleDoc& doc, QIODevice& out, QString* why = nullptr);

} // namespace VectorPdf
