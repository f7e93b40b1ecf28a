#pragma once
// Opening a file only when it is a regular file (or a link that leads to one). Anything else
// (a fifo, a device, a socket, a folder) is refused before it is opened, so that nothing waits
// for a fifo's other end, reads a device without end or writes into one.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "unicode_string.h"

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, StdioFileCloser>;

enum class FileAccess {
    Read,          // an existing regular file, from its start
    CreateOrEmpty, // a missing file is created, an existing regular file emptied
};

struct OpenedFile {
    UniqueFile file;       // null when refused
    std::int64_t size = 0; // bytes in the file when it was opened
    std::string refusal;   // why it was refused: "is a folder, not a file", "is not a regular
                           // file" or "cannot open the file: <system's reason>"
};

OpenedFile OpenRegularFile(const UnicodeString& fileName, FileAccess access);
