#pragma once
// The little-endian fields of a ZKR file, for tests that read or damage one.

#include <cstdint>
#include <cstring>
#include <vector>

namespace zkr_test {

inline std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

inline void SetInt32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

} // namespace zkr_test
