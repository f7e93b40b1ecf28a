#pragma once
// Reading the system's text files (the settings file, the console analyser's list file) the
// way the design reads them: in reads of at most capacity - 1 characters that end after a
// line end. A character is one byte, passed through unchanged, so names reach the file
// system exactly as written; CR LF reads as a single LF.

#include <utility>

#include "regular_file.h"
#include "unicode_string.h"

class TextFileReader {
public:
    // Opens the file for reading; IsOpen() tells whether that worked. Anything but a folder
    // opens, a fifo too: a list may come through a pipe.
    explicit TextFileReader(const UnicodeString& fileName);
    // Reads a file already opened (none when file is null).
    explicit TextFileReader(UniqueFile file) : file_(std::move(file)) {}

    bool IsOpen() const { return file_ != nullptr; }

    // The next read: characters up to and including the next LF, at most capacity - 1 of them
    // (capacity >= 2). False, with text emptied, at the end of the file or on a read error.
    bool Read(UnicodeString& text, int capacity);

private:
    UniqueFile file_;
};
