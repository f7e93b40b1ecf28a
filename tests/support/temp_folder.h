#pragma once
// Files for tests: a private folder that a test fills with files, folders, links and fifos,
// removed with everything in it when the test ends (links are removed, not followed), and
// whole-file reads and writes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/core/unicode_string.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvik-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing "/".
    const std::string& path() const { return root_; }
    UnicodeString upath() const { return UnicodeString::FromUtf8(root_); }
    std::string at(const std::string& relative) const { return root_ + "/" + relative; }
    UnicodeString uat(const std::string& relative) const { return UnicodeString::FromUtf8(at(relative)); }

    void file(const std::string& relative, const std::string& bytes = "x") const {
        std::ofstream(at(relative), std::ios::binary) << bytes;
    }
    void folder(const std::string& relative) const { std::filesystem::create_directories(at(relative)); }
    // A symbolic link at relative that leads to target (taken as written, relative or absolute).
    void link(const std::string& target, const std::string& relative) const {
        std::filesystem::create_symlink(target, at(relative));
    }
    void fifo(const std::string& relative) const {
        if (mkfifo(at(relative).c_str(), 0600) != 0) throw std::runtime_error("cannot make a fifo");
    }

private:
    std::string root_;
};

// Makes folder the process's working folder while it lives, so that a relative name means a file
// there.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path saved_;
};

// Writes the bytes as the whole file (throws std::runtime_error on failure).
inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a line list ("a\r\nb\r\n" gives a and b), each without its "\r\n".
inline std::vector<std::string> LinesOf(const UnicodeString& list) {
    std::vector<std::string> lines;
    const std::string text = list.ToUtf8();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) lines.push_back("<unterminated>" + text.substr(start));
    return lines;
}
