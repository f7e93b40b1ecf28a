#pragma once
// Integer arithmetic of picture and view coordinates in 64 bits: products of sides and positions
// can pass 2^31 for large pictures at large zooms. Inside the int range the results are those of
// 32-bit arithmetic with the product first and the division truncating toward zero.

#include <climits>
#include <cstdint>

// The value kept in the int range.
constexpr int ClampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// a * b / divisor, truncating; 0 when divisor is 0.
constexpr int MulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor) {
    return divisor == 0 ? 0 : ClampToInt(a * b / divisor);
}
