#include "fresh_pages.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A block of a huge page or more is mapped as whole, aligned huge pages whether or not it asks
// for them, so the size alone tells how much to unmap.
std::size_t mappedBytes(std::size_t bytes) {
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* MapFreshPages(std::size_t bytes, bool hugePages) {
    const std::size_t size = mappedBytes(bytes);
    // One huge page more than needed, so that an aligned block lies inside; the ends are given back.
    const std::size_t reserve = size < kHugePage ? size : size + kHugePage;
    void* mapping = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    if (size < kHugePage) return mapping;
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    if (aligned > start) munmap(mapping, aligned - start);
    const std::size_t tail = start + reserve - (aligned + size);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: where the kernel keeps huge pages off, the block works on small pages.
    if (hugePages) madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void UnmapFreshPages(void* block, std::size_t bytes) noexcept {
    if (block) munmap(block, mappedBytes(bytes));
}
