#include "common/string_helpers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

UnicodeString getFieldFromString(int field, const UnicodeString& text, const UnicodeString& separator) {
    const std::u16string& t = text.units();
    const std::u16string& s = separator.units();
    if (s.empty() || field < 0 || t.empty()) return {};
    std::size_t start = 0;
    for (int n = 0; n < field; ++n) {
        const std::size_t hit = t.find(s, start);
        if (hit == std::u16string::npos) return {};
        start = hit + s.size();
    }
    const std::size_t end = t.find(s, start);
    return UnicodeString(t.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
}

// An empty search string matches nowhere, so the text comes back unchanged.
UnicodeString str_replace(const UnicodeString& search, const UnicodeString& replacement,
                          const UnicodeString& text) {
    const std::u16string& s = search.units();
    const std::u16string& t = text.units();
    if (s.empty()) return text;
    std::u16string out;
    std::size_t p = 0;
    for (std::size_t hit; (hit = t.find(s, p)) != std::u16string::npos; p = hit + s.size()) {
        out.append(t, p, hit - p);
        out += replacement.units();
    }
    out.append(t, p, std::u16string::npos);
    return UnicodeString(std::move(out));
}

// Any number of lines: the line table grows with the text instead of having a fixed size.
UnicodeString SearchString(const UnicodeString& needle, const UnicodeString& text, int offset) {
    const std::u16string& t = text.units();
    struct Line {
        std::size_t start, length;
    };
    std::vector<Line> lines;
    for (std::size_t start = 0, end; (end = t.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back({start, end - start});

    const auto equalsNeedle = [&](const Line& line) {
        return t.compare(line.start, line.length, needle.units()) == 0;
    };
    const auto found = std::find_if(lines.begin(), lines.end(), equalsNeedle);
    if (found == lines.end()) return {};
    const long long last = static_cast<long long>(lines.size()) - 1;
    const long long index = std::clamp(static_cast<long long>(found - lines.begin()) + offset, 0LL, last);
    const Line& line = lines[static_cast<std::size_t>(index)];
    return UnicodeString(t.substr(line.start, line.length));
}

// A maxCount above the record's size is taken as its size: nothing is written past the last item.
int explode(const UnicodeString& delimiter, const UnicodeString& text, Orvik_Result& result) {
    const int limit = std::min(result.maxCount, kOrvikResultItems);
    const bool canMatch = delimiter.Length() == 1;
    int k = 0;
    result.items[0] = UnicodeString();
    for (const char16_t c : text.units()) {
        if (canMatch && c == delimiter[1]) {
            if (k + 1 >= limit) break;
            result.items[static_cast<std::size_t>(++k)] = UnicodeString();
        } else {
            result.items[static_cast<std::size_t>(k)] += c;
        }
    }
    if (!result.items[static_cast<std::size_t>(k)].IsEmpty()) ++k;
    result.count = k;
    return k;
}

namespace {

// atol's reading, with numbers beyond the 32-bit range held at its nearest end.
int readInteger(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

// Numbers beyond the 32-bit range are held at INT_MIN or INT_MAX rather than wrapped.
int getIntArrayFromChar(const char* text, int* array, int max) {
    if (!text || !*text || !array || max < 1) return 0;
    int stored = 0;
    const char* position = text;
    for (;;) {
        array[stored++] = readInteger(position);
        if (stored >= max) break;
        const char* blank = std::strchr(position, ' ');
        if (!blank || !blank[1]) break;
        position = blank + 1;
    }
    return stored;
}
