#pragma once
// Integer arithmetic of picture and view coordinates in 64 bits: products of sides and positions
// can pass 2^31 for large pictures at large zooms. Inside the int range the results are those of
// 32-bit arithmetic with the product first and the division truncating toward zero.

#include <cstdint>

#include "platform/core/int_range.h"

// a * b / divisor in 64 bits, truncating; 0 when divisor is 0.
constexpr std::int64_t WideMulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor) {
    return divisor == 0 ? 0 : a * b / divisor;
}

// The same, kept in the int range.
constexpr int MulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor) {
    return ClampToInt(WideMulDiv(a, b, divisor));
}
