#pragma once
// Shares independent parts of a job out to threads, for the large pictures where the codec's
// copying and the first touch of fresh memory are worth spreading.

#include <cstddef>
#include <functional>

namespace zkr {

// How many parts a job over this many bytes is worth: 1 below a few megabytes, else up to 4
// (others share the machine).
std::size_t PartsFor(std::size_t bytes);

// Runs part(i) for i = 0..parts-1, the first (i = 0) on the calling thread, the others on threads of their
// own; a part whose thread cannot be started runs on the calling thread instead. Returns when all
// are done. part must not throw.
void RunParallel(std::size_t parts, const std::function<void(std::size_t)>& part);

} // namespace zkr
