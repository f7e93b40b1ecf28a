#pragma once
// String helpers of the helper unit: splitting, replacing and reading numbers. Positions are
// exact code units; comparisons are case-sensitive; no function reports an error: input
// without a match gives the empty text, the unchanged text or 0.

#include <array>

#include "platform/core/unicode_string.h"

// Field number field (0 = the first) of text split at separator: field 0 runs up to the first
// occurrence, field n from just after the n-th to the next or to the end. Occurrences are found
// left to right and never overlap. The empty text for an empty separator or text, a negative
// field number, or a text with fewer than field occurrences.
UnicodeString getFieldFromString(int field, const UnicodeString& text, const UnicodeString& separator);

// text with every occurrence of search replaced, left to right, never overlapping, the
// replacement never searched again ("aaa", "aa" -> "b" gives "ba"). An empty search gives text.
UnicodeString str_replace(const UnicodeString& search, const UnicodeString& replacement,
                          const UnicodeString& text);

// text cut into lines, each ended by "\r\n" (what follows the last "\r\n" is no line): the line
// offset lines after the first line equal to needle, the index held within the first and the
// last line. The empty text when no line equals needle.
UnicodeString SearchString(const UnicodeString& needle, const UnicodeString& text, int offset);

constexpr int kOrvikResultItems = 100;

// The items that explode fills.
struct Orvik_Result {
    std::array<UnicodeString, kOrvikResultItems> items; // from index 0; later entries keep old contents
    int count = 0;                                      // items of the last explode
    int maxCount = kOrvikResultItems;                   // most items the caller allows
};

// Splits text at every character equal to delimiter (a delimiter of any other length than one
// character never matches) into result.items. When maxCount items (at most the record's 100)
// are reached the rest of the text is ignored. An empty last item is not counted; empty items
// before it are. Stores the number of items in result.count and returns it.
int explode(const UnicodeString& delimiter, const UnicodeString& text, Orvik_Result& result);

// Reads decimal integers from text, one after each single blank (like atol: white space
// skipped, optional sign, 0 when no digit follows; two blanks in a row read the same number
// twice), into at most max entries of array. Returns the number stored; 0 for a null or empty
// text, a null array or max below 1.
int getIntArrayFromChar(const char* text, int* array, int max);
