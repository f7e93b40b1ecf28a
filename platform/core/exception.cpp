#include "exception.h"

#include <cstring>

void ThrowFileError(const UnicodeString& fileName, const std::string& reason) {
    throw Exception(fileName.ToUtf8() + ": " + reason);
}

void ThrowSystemFileError(const UnicodeString& fileName, const char* what, int error) {
    ThrowFileError(fileName, std::string(what) + ": " + std::strerror(error));
}
