#pragma once
// Counts the bytes the whole test program holds through operator new, so that a test can show
// how much a call needed at its peak without measuring the process from outside, and the calls,
// so that a test can show where a call takes its memory.

#include <cstddef>
#include <functional>

namespace zkr_test {

// The most bytes held at once while f ran, beyond those held when it started.
std::size_t PeakLiveBytesDuring(const std::function<void()>& f);

// How many times operator new has been called since the program began.
std::size_t AllocationsSoFar();

} // namespace zkr_test
