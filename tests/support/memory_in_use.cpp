// Replaces the global operator new and delete of the program it is linked
// into with ones that count the bytes they hand out, so a test or a benchmark
// can tell what a structure holds.
#include "memory_in_use.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = in_use += ::malloc_usable_size(p);
    for (std::size_t top = peak.load(); now > top && !peak.compare_exchange_weak(top, now);) {
    }
    return p;
}

void give(void* p) noexcept {
    if (p == nullptr) return;
    in_use -= ::malloc_usable_size(p);
    std::free(p);
}

}  // namespace

namespace trevlo::test {

std::size_t memory_in_use() { return in_use.load(); }
std::size_t memory_peak() { return peak.load(); }
void reset_memory_peak() { peak = in_use.load(); }

}  // namespace trevlo::test

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return take(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
