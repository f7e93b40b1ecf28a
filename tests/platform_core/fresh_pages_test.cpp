#include "platform/core/fresh_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Fresh blocks read as zero everywhere; from 2 MiB on they start on a 2 MiB boundary, where
// huge pages can hold them. Each block can be written whole and given back.
TEST(FreshPages, AreZeroedWholeAndHugeOnesAreAligned) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    for (const bool huge : {true, false})
        for (const std::size_t bytes :
             {std::size_t{1}, std::size_t{5000}, kHugePage - 1, kHugePage, 3 * kHugePage + 5}) {
            SCOPED_TRACE(testing::Message() << bytes << " bytes, huge pages " << huge);
            auto* block = static_cast<std::uint8_t*>(MapFreshPages(bytes, huge));
            EXPECT_TRUE(std::all_of(block, block + bytes, [](std::uint8_t b) { return b == 0; }));
            if (bytes >= kHugePage) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u);
            }
            std::memset(block, 0xA5, bytes);
            UnmapFreshPages(block, bytes);
        }
}

} // namespace
