#pragma once
// Stepping through a folder's picture list with Next and Back (the window analyser) or Space and
// Backspace (the editor).

#include <optional>
#include <vector>

#include "platform/core/unicode_string.h"

// The index of the line step lines away (+1 next, -1 previous) from the first line equal to
// current, wrapping from the last line to the first and back. The comparison is exact (whole
// line, case counts). Nothing when no line equals current.
std::optional<std::size_t> StepInPictureList(const std::vector<UnicodeString>& lines,
                                             const UnicodeString& current, int step);
