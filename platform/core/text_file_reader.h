#pragma once
// Reading the system's text files (the settings file, the console analyser's list file) the
// way the design reads them: in reads of at most capacity - 1 characters that end after a
// line end. A character is one byte, passed through unchanged, so names reach the file
// system exactly as written; CR LF reads as a single LF.

#include <cstdio>

#include "unicode_string.h"

class TextFileReader {
public:
    // Opens the file for reading; IsOpen() tells whether that worked (a folder does not open).
    explicit TextFileReader(const UnicodeString& fileName);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    // The next read: characters up to and including the next LF, at most capacity - 1 of them
    // (capacity >= 2). False, with text emptied, at the end of the file or on a read error.
    bool Read(UnicodeString& text, int capacity);

private:
    std::FILE* file_ = nullptr;
};
