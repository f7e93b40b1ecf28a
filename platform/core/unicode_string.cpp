/*
 * Converts between UTF-8 bytes and UnicodeString's UTF-16 units, and provides substrings,
 * upper-casing and integer parsing and formatting. FromUtf8 decodes each valid sequence found by
 * validSequenceLength and turns every other byte into the lone low surrogate kEscapeBase + byte.
 * ToUtf8 reverses both through appendUtf8, so a round trip gives back the same bytes. UpperCase
 * relies on one locale, made on first use and shared by all later calls.
 */
#include "unicode_string.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <ostream>

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // lone low surrogate carrying one raw byte

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at bytes[i], 0 when it is not valid.
std::size_t validSequenceLength(std::string_view bytes, std::size_t i, char32_t& code) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = at(0);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut off at the end
    // is escaped byte by byte and nothing past the end is read.
    if (i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(at(k))) return 0;
        code = (code << 6) | (at(k) & 0x3F);
    }
    // Overlong forms (C0 80 decodes to 0, below min 0x80), values past U+10FFFF and encoded
    // surrogates are rejected, so a decoded unit can never look like an escaped byte.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Falls back to the plain C locale when C.UTF-8 cannot be made.
locale_t utf8Locale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

} // namespace

UnicodeString UnicodeString::FromUtf8(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = validSequenceLength(bytes, i, code);
        if (length == 0) {
            // Bytes below 0x80 always decode, so only 0x80..0xFF get here and land in
            // U+DC80..U+DCFF; for example, 0xFF becomes U+DCFF.
            units += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        // Example: U+1F600 less 0x10000 is 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and
        // the low unit is 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += length;
    }
    return UnicodeString(std::move(units));
}

std::string UnicodeString::ToUtf8() const {
    std::string out;
    out.reserve(units_.size());
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const char16_t unit = units_[i];
        // Pairs are tested first, so a low unit in 0xDC80..0xDCFF that completes a pair is encoded
        // with its pair rather than taken as an escaped byte.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units_.size() && units_[i + 1] >= 0xDC00 &&
            units_[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units_[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += static_cast<char>(unit - kEscapeBase); // a raw byte kept from the input
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD); // any other lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

UnicodeString UnicodeString::SubString(int index, int count) const {
    if (index > Length() || count < 1) return {};
    if (index < 1) index = 1;
    // Example: for Length 5, index 0 and count 3, index becomes 1 and take is 3, giving units
    // 1..3. For index 4 and count 10, available is 2, so take is 2.
    const long long available = static_cast<long long>(Length()) - index + 1;
    const long long take = count < available ? count : available;
    return UnicodeString(units_.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(take)));
}

UnicodeString UnicodeString::UpperCase() const {
    std::u16string out = units_;
    const locale_t locale = utf8Locale();
    for (char16_t& unit : out) {
        // Surrogates are left alone, which keeps pairs and escaped bytes intact. A result above
        // U+FFFF or in the surrogate range leaves the unit as it was, because it does not fit one
        // unit.
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        const wint_t upper = towupper_l(unit, locale);
        if (upper <= 0xFFFF && !(upper >= 0xD800 && upper <= 0xDFFF)) unit = static_cast<char16_t>(upper);
    }
    return UnicodeString(std::move(out));
}

int UnicodeString::ToIntDef(int defaultValue) const {
    std::size_t i = 0;
    while (i < units_.size() && (units_[i] == u' ' || units_[i] == u'\t')) ++i;
    bool negative = false;
    if (i < units_.size() && (units_[i] == u'-' || units_[i] == u'+')) negative = units_[i++] == u'-';
    int base = 10;
    if (i < units_.size() && units_[i] == u'$') {
        base = 16, ++i;
    } else if (i + 1 < units_.size() && units_[i] == u'0' && (units_[i + 1] == u'x' || units_[i + 1] == u'X')) {
        base = 16, i += 2;
    }
    // Text with no digits, such as "", "  ", "-", "$" or "0x", gives the default.
    if (i == units_.size()) return defaultValue;
    long long value = 0;
    for (; i < units_.size(); ++i) {
        const char16_t c = units_[i];
        int digit;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        else return defaultValue;
        value = value * base + digit;
        // Capping just above 2^32 keeps value * base from overflowing long long.
        if (value > 0x100000000LL) return defaultValue;
    }
    if (negative) value = -value;
    // Hexadecimal spells an unsigned 32-bit pattern: "$FFFFFFFF" gives -1 and "0x80000000" gives
    // INT_MIN. Decimal 4294967295 stays out of range and gives the default.
    if (base == 16 && !negative && value > INT_MAX && value <= 0xFFFFFFFFLL) value -= 0x100000000LL;
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

UnicodeString UnicodeString::FromInt(long long value) {
    const std::string digits = std::to_string(value);
    return UnicodeString(std::u16string(digits.begin(), digits.end()));
}

void PrintTo(const UnicodeString& text, std::ostream* os) { *os << '"' << text.ToUtf8() << '"'; }
