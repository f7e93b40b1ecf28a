/*
 * Gives each test a folder of its own, made by mkdtemp under TMPDIR (or /tmp when that is unset or
 * empty) and removed with everything in it when the TempFolder goes out of scope. Beside it sit
 * whole-file byte reads and writes and unchecked access to a 4-byte integer at a byte offset.
 */
#pragma once
// Files for the ZKR file tests: a private folder, whole-file reads and writes, and the
// little-endian fields of a ZKR file.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zkr_test {

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the six X's in place, so once it returns, pattern names the folder it
        // made.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zkr_test_XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so only one object ever removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::int32_t value;
    // at + 4 must not pass the end. memcpy reads the four bytes in the machine's own order,
    // whatever their alignment.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

inline void SetInt32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

} // namespace zkr_test
