/*
 * Replaces the global operator new and delete, so each allocation goes through malloc with a
 * 16-byte prefix holding its size. Atomic counters track the live bytes, the peak since the last
 * reset and the number of allocations. PeakLiveBytesDuring resets the peak to the live count
 * before f runs.
 */
#include "live_bytes.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> allocations{0};

// Each block carries its size in front, kept 16 bytes wide so the caller's alignment holds.
constexpr std::size_t kPrefix = 16;

void* Allocate(std::size_t size) {
    void* block = std::malloc(size + kPrefix);
    if (!block) throw std::bad_alloc();
    allocations.fetch_add(1);
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = live.fetch_add(size) + size;
    // The compare-exchange retries only while another thread has moved peak to a value that is
    // still below now.
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return static_cast<char*>(block) + kPrefix;
}

void Free(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - kPrefix;
    // Subtracts the size that Allocate stored in the prefix.
    live.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}

namespace zkr_test {

std::size_t PeakLiveBytesDuring(const std::function<void()>& f) {
    const std::size_t before = live.load();
    peak.store(before);
    f();
    return peak.load() - before;
}

std::size_t AllocationsSoFar() {
    return allocations.load();
}

} // namespace zkr_test
