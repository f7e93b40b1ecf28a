#include "exception.h"

void ThrowFileError(const UnicodeString& fileName, const std::string& reason) {
    throw Exception(fileName.ToUtf8() + ": " + reason);
}
