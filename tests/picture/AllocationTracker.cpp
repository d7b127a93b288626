/*
 * Replaces the program's heap functions, passing requests on to glibc while two atomic totals
 * track the bytes held now and their peak. Allocations go through counted(), which can raise both;
 * frees go through uncounted(), which lowers only the first. To measure a stretch of code, call
 * ResetPeak() before it and Peak() after.
 */
#include "AllocationTracker.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// glibc's own allocator, under the names it keeps for those who stand in
// for it.
extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* block);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<qint64> g_held{0};
std::atomic<qint64> g_peak{0};

void counted(void* block)
{
    if (!block)
        return;
    // fetch_add returns the total before the addition, hence the second term: 100 held and a
    // 24-byte block give 124. Usable size can be read again at free, so no size is stored.
    const qint64 held =
        g_held.fetch_add(qint64(malloc_usable_size(block))) + qint64(malloc_usable_size(block));
    qint64 peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored one as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
}

void uncounted(void* block)
{
    if (block)
        g_held.fetch_sub(qint64(malloc_usable_size(block)));
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    void* block = __libc_malloc(size);
    counted(block);
    return block;
}

void free(void* block)
{
    // Comes first, as the size can't be read from a freed block.
    uncounted(block);
    __libc_free(block);
}

void* calloc(size_t count, size_t size)
{
    void* block = __libc_calloc(count, size);
    counted(block);
    return block;
}

void* realloc(void* block, size_t size)
{
    // Counted as the new block coming before the old one goes, which is
    // the most it can hold on the way.
    const qint64 before = block ? qint64(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed realloc leaves the old block alive, so its bytes stay counted.
    if (moved || size == 0) {
        g_held.fetch_sub(before);
        counted(moved);
    }
    return moved;
}

void* memalign(size_t alignment, size_t size)
{
    void* block = __libc_memalign(alignment, size);
    counted(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size)
{
    // memalign already counts the block.
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(size_t size)
{
    return memalign(size_t(sysconf(_SC_PAGESIZE)), size);
}

} // extern "C"

namespace AllocationTracker {

qint64 Held()
{
    return g_held.load();
}

qint64 Peak()
{
    return g_peak.load();
}

void ResetPeak()
{
    g_peak.store(g_held.load());
}

} // namespace AllocationTracker
