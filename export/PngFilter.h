#pragma once

#include <QByteArray>
#include <QtGlobal>

// The row filters of PNG, which PDF's Flate predictor 15 reads the same way:
// each row is written as the difference from its neighbours that is most
// likely to compress well.
namespace PngFilter {

// Filters one row of `length` bytes into `out` (its filter byte first, then
// `length` bytes) with the filter that leaves the smallest sum of the bytes
// taken as signed values, as libpng's adaptive choice does. `above` is the
// row above, null for the first row; `bytesPerPixel` (1, 3 or 4) is the
// distance to the pixel on the left. `scratch` is working space kept
// between calls.
void FilterRow(const uchar* row, const uchar* above, int length, int bytesPerPixel, uchar* out,
               QByteArray& scratch);

} // namespace PngFilter
