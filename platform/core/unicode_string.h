#pragma once
// UnicodeString: the system's text type, UTF-16 code units with 1-based positions.
// Conversion to and from file-system names is UTF-8 and lossless: bytes that are not
// valid UTF-8 become lone low surrogates U+DC80..U+DCFF and turn back into the same bytes.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class UnicodeString {
public:
    UnicodeString() = default;
    UnicodeString(const char16_t* text) : units_(text) {}
    UnicodeString(std::u16string text) : units_(std::move(text)) {}
    UnicodeString(std::u16string_view text) : units_(text) {}
    UnicodeString(char16_t unit, std::size_t count = 1) : units_(count, unit) {}

    // UTF-8 (or any bytes: invalid sequences are kept, see above).
    static UnicodeString FromUtf8(std::string_view bytes);
    std::string ToUtf8() const;

    int Length() const { return static_cast<int>(units_.size()); }
    bool IsEmpty() const { return units_.empty(); }

    // The character at 1-based position index; the caller keeps 1 <= index <= Length().
    char16_t operator[](int index) const { return units_[static_cast<std::size_t>(index - 1)]; }

    // Empty when index > Length() or count < 1; an index below 1 counts as 1 (the count is
    // not reduced for it); the count is cut to what remains from index to the end.
    UnicodeString SubString(int index, int count) const;

    // Every letter upper-cased, not only a to z.
    UnicodeString UpperCase() const;

    // The decimal (or $/0x hexadecimal) integer that the whole text spells, blanks before it
    // allowed; defaultValue when the text is no such number or does not fit 32 bits.
    int ToIntDef(int defaultValue) const;

    // "%i" of a number.
    static UnicodeString FromInt(long long value);

    UnicodeString& operator+=(const UnicodeString& other) {
        units_ += other.units_;
        return *this;
    }
    UnicodeString& operator+=(char16_t unit) {
        units_ += unit;
        return *this;
    }
    friend UnicodeString operator+(UnicodeString a, const UnicodeString& b) { return a += b; }
    friend UnicodeString operator+(UnicodeString a, const char16_t* b) { return a += UnicodeString(b); }
    friend UnicodeString operator+(const char16_t* a, const UnicodeString& b) { return UnicodeString(a) += b; }

    friend bool operator==(const UnicodeString&, const UnicodeString&) = default;
    friend std::strong_ordering operator<=>(const UnicodeString& a, const UnicodeString& b) {
        return a.units_ <=> b.units_;
    }

    const std::u16string& units() const { return units_; }
    std::u16string& units() { return units_; }

private:
    std::u16string units_;
};

// For test failure messages.
void PrintTo(const UnicodeString& text, std::ostream* os);
