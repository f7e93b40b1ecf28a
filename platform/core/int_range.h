#pragma once
// Keeping 64-bit results of coordinate arithmetic in the int range that controls and table cells
// hold.

#include <climits>
#include <cstdint>

// The value kept in the int range.
constexpr int ClampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
