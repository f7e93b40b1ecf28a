#pragma once
// Two independent steps of a load run side by side.

#include <functional>

// Runs first and second side by side (second on a thread of its own when one can be had) and
// returns when both are done; an exception of either is thrown here. A load's copy of the
// picture and its colour count cost about the same (fresh memory to fill, a 64 MiB table to
// touch), so together they take the time of one.
void BothAtOnce(const std::function<void()>& first, const std::function<void()>& second);
