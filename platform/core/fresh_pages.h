#pragma once
// Large working buffers straight from the kernel: their pages read as zero without being
// written, cost no memory until touched and go back to the system as soon as they are released.
// A block of 2 MiB or more can be aligned to 2 MiB and offered to the kernel as huge pages, so
// one page fault and one TLB entry serve 512 small pages; each huge page touched is zeroed whole,
// though, so a block that is only touched here and there is better left on small pages.

#include <cstddef>

// Maps a block of at least bytes (> 0) zeroed bytes, on huge pages where asked and offered.
// Throws std::bad_alloc when the system cannot supply it.
void* MapFreshPages(std::size_t bytes, bool hugePages = true);

// Releases a block from MapFreshPages; bytes must be the size it was asked for.
void UnmapFreshPages(void* block, std::size_t bytes) noexcept;
