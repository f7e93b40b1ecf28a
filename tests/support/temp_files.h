#pragma once
// Files for tests: a private folder removed with everything in it, and whole-file writes.

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under $TMPDIR (or /tmp); removed, contents included, when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes the bytes as the whole file (throws std::runtime_error on failure).
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
