#pragma once

#include <QtGlobal>

// The bytes this test program holds on the heap, and the most it has held
// at once: it stands in for malloc and its kin, which Qt's pictures, libpng,
// zlib and the C++ allocator all take their memory from. Linked into one
// test program of its own, as it takes over that program's heap.
namespace AllocationTracker {

qint64 Held();
qint64 Peak();
// Starts a new peak from what is held now.
void ResetPeak();

} // namespace AllocationTracker
