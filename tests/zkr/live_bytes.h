#pragma once
// Counts the bytes the whole test program holds through operator new, so that a test can show
// how much a call needed at its peak without measuring the process from outside.

#include <cstddef>
#include <functional>

namespace zkr_test {

// The most bytes held at once while f ran, beyond those held when it started.
std::size_t PeakLiveBytesDuring(const std::function<void()>& f);

} // namespace zkr_test
