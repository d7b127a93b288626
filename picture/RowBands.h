#pragma once

#include <functional>

// Runs `work(firstRow, endRow)` over the rows 0..rows-1 in bands, on every
// core: the pixel filters are row-parallel because each band writes only its
// own rows and reads from pixels no band writes. Small pictures stay on the
// calling thread. Returns when every band is done; an exception thrown by a
// band is thrown again here (as std::runtime_error) once the others have
// finished.
namespace RowBands {

void ForEach(int rows, int pixelsPerRow, const std::function<void(int firstRow, int endRow)>& work);

} // namespace RowBands
