#pragma once

#include <cstdint>

// The width (last bin minus first bin) of the narrowest run of consecutive bins of hist
// (256 entries) that holds at least percent per cent of total entries, the threshold being
// total x percent / 100 truncated. 0 when one bin reaches the threshold or the threshold is 0
// or less; 256 when no run reaches it. Computed in 64 bits, so any pixel count is fine.
std::int32_t histogramSpan(const std::int32_t* hist, std::int64_t total, std::int32_t percent);
