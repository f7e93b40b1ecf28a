#pragma once
// What a call costs in memory, as the kernel counts it: the growth of the process's peak
// resident set while the call runs. Pages that are mapped but never written do not count.

#include <cstdint>
#include <functional>

// Bytes by which the call raised the peak resident set above the resident set before it, or
// -1 when the kernel does not let the process reset its peak (/proc/self/clear_refs).
std::int64_t PeakMemoryGrowth(const std::function<void()>& call);
