#pragma once
// Exception: the one error type of the system. Its message names the file and the reason
// ("photo.bmp: RLE8 data runs past the last row"); windows show it in a message box and the
// console analyser prints it on standard error.

#include <stdexcept>
#include <string>

#include "unicode_string.h"

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    explicit Exception(const UnicodeString& message) : std::runtime_error(message.ToUtf8()) {}

    UnicodeString Message() const { return UnicodeString::FromUtf8(what()); }
};

// Throws Exception("<file>: <reason>").
[[noreturn]] void ThrowFileError(const UnicodeString& fileName, const std::string& reason);

// Throws Exception("<file>: <what>: <the system's words for error>"), for instance
// "photo.zkr: cannot write the file: No space left on device".
[[noreturn]] void ThrowSystemFileError(const UnicodeString& fileName, const char* what, int error);
