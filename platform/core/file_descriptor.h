#pragma once
// A POSIX file descriptor owned by one object, and writing whole byte runs through one.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <unistd.h>

#include "unicode_string.h"

// Closes its descriptor when it goes or is reset, unless Release() handed it over first.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    explicit operator bool() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Writes the parts one after the other at fd's position, going on after short and interrupted
// writes. Throws Exception("<fileName>: cannot write the file: <the system's reason>").
void WriteParts(const UnicodeString& fileName, int fd, std::initializer_list<std::span<const std::byte>> parts);

// Flushes fd's file to the disk and closes it (fd is closed in every case). Throws
// Exception("<fileName>: cannot write the file: <the system's reason>") when either fails, since
// a full disk may show only then.
void FlushAndClose(const UnicodeString& fileName, int fd);
