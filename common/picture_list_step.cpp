/*
 * Finds the current picture's line and steps from it, wrapping around the list.
 */
#include "common/picture_list_step.h"

#include <algorithm>

std::optional<std::size_t> StepInPictureList(const std::vector<UnicodeString>& lines,
                                             const UnicodeString& current, int step) {
    const auto found = std::find(lines.begin(), lines.end(), current);
    if (found == lines.end()) return std::nullopt;
    const auto count = static_cast<std::ptrdiff_t>(lines.size());
    // Example: 5 lines, current at 0, step -1: -1 % 5 = -1, and (0 - 1 + 5) % 5 = 4, which is the
    // last line.
    const std::ptrdiff_t next = ((found - lines.begin()) + step % count + count) % count;
    return static_cast<std::size_t>(next);
}
