// Counts the process's heap by wrapping glibc's allocator: every block's usable size
// is added on allocation and taken off when it is freed.
#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <malloc.h>

extern "C" {
// glibc's own allocator entry points; the functions below call these and count around them.
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

// Adds p's usable size, which can exceed the size asked for, and raises g_peak to the new total
// unless another thread has already stored a higher one; a failed compare_exchange_weak reloads
// peak and retries.
void *counted(void *p)
{
    if (p) {
        const std::size_t now = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed)
            + malloc_usable_size(p);
        std::size_t peak = g_peak.load(std::memory_order_relaxed);
        while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void uncount(void *p)
{
    if (p)
        g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}
} // namespace

extern "C" {
void *malloc(size_t size) { return counted(__libc_malloc(size)); }
void free(void *p)
{
    uncount(p);
    __libc_free(p);
}
void *calloc(size_t n, size_t size) { return counted(__libc_calloc(n, size)); }
void *realloc(void *p, size_t size)
{
    // The old size is read before the call, since a moved block's old address is gone after it.
    // Growing a block of usable size 24 into one of 104 takes 24 off live and adds 104.
    const std::size_t old = p ? malloc_usable_size(p) : 0;
    void *moved = __libc_realloc(p, size);
    if (!moved && size)
        return nullptr; // the old block stays
    g_live.fetch_sub(old, std::memory_order_relaxed);
    return counted(moved);
}
void *memalign(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }
void *aligned_alloc(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *p = counted(__libc_memalign(alignment, size));
    // On failure *out is left alone.
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace heap {
std::size_t live() { return g_live.load(); }
std::size_t peak() { return g_peak.load(); }
void resetPeak() { g_peak.store(g_live.load()); }
} // namespace heap
