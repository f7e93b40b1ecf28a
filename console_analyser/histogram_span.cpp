#include "console_analyser/histogram_span.h"

std::int32_t histogramSpan(const std::int32_t* hist, std::int64_t total, std::int32_t percent) {
    const std::int64_t threshold = total * percent / 100;
    std::int32_t best = 256;
    for (int i = 0; i < 256; ++i) {
        std::int64_t sum = 0;
        // A run from i that is as wide as the best one can no longer improve it.
        for (int j = i; j < 256 && j - i < best; ++j) {
            sum += hist[j];
            if (sum >= threshold) {
                best = j - i;
                break;
            }
        }
    }
    return best;
}
