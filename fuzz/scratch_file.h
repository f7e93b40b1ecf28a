#pragma once
// The fuzz input as a file on disk, for the readers that take a file name: one scratch file a
// process, in $TMPDIR (or /tmp), rewritten for every input.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline const std::string& FuzzScratchPath(const char* suffix) {
    static const std::string path = [suffix] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base && *base ? base : "/tmp") + "/orvik_fuzz_" + std::to_string(getpid()) +
               suffix;
    }();
    return path;
}

// Writes the bytes to the scratch file; false when it cannot be written.
inline bool WriteFuzzScratch(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
