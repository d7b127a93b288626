#pragma once

#include <QImage>
#include <functional>

class CQuindleDoc;

// A printable sheet rendered as horizontal bands, so that an export holds a
// few bands at a time instead of whole sheets with their section pictures.
// Each band draws the parts of the sections that cross it, turned into place,
// and comes out exactly as those rows of the whole sheet.
namespace SheetBands {

// Rows of a band when the caller has no reason to choose: as many as make
// about a mebibyte of pixels (16 to 256).
inline constexpr int kDefaultRows = 0;

// Rows [top, top + rows) of sheet `sheet` (0 or 1) of the card at factor k
// (dots per inch / 100), as a 24-bit RGB picture as wide as the sheet.
QImage RenderBand(const CQuindleDoc& doc, int sheet, float k, int top, int rows);

// The most band pictures of a sheet that exist at a time while Render runs:
// one for each thread of the pool, one the sink is handed and one rendered
// ahead of it.
int BandsInFlight();

// Renders sheet `sheet` band by band, `bandRows` rows each (the last may be
// lower), several bands at once on the thread pool, and hands each band to
// `sink` in order from the top, on the calling thread, while the next ones
// render. Returns false when the sink returned false (which stops the
// rendering) or a band could not be rendered; the bands started are
// finished before it returns.
//
// Copies of a band the sink keeps (a writer encoding it on the pool) count
// among the BandsInFlight() until they go: a new band starts only when there
// is room, so the sink lets the bands it keeps go without waiting for more.
bool Render(const CQuindleDoc& doc, int sheet, float k, int bandRows,
            const std::function<bool(int top, const QImage& band)>& sink);

} // namespace SheetBands
