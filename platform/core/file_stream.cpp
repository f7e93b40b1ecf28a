/*
 * Wraps a stdio file that is opened in binary mode, either for writing (fmCreate, which truncates)
 * or for reading. The constructor rejects folders opened for reading. Failures are raised through
 * ThrowFileError together with the strerror text. Calling Close is the only way to learn whether
 * buffered writes reached the file, because the destructor closes without checking.
 */
#include "file_stream.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "exception.h"

namespace {
// Call this straight after the failing call, before anything else can change errno.
std::string systemReason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
} // namespace

TFileStream::TFileStream(const UnicodeString& fileName, TFileMode mode)
    : name_(fileName), writing_(mode == fmCreate) {
    const std::string path = fileName.ToUtf8();
    file_ = std::fopen(path.c_str(), writing_ ? "wb" : "rb");
    if (!file_) ThrowFileError(name_, systemReason(writing_ ? "cannot create the file" : "cannot open the file"));
    if (!writing_) {
        struct stat info {};
        // fopen "rb" can succeed on a folder, so fstat rejects it; file_ is closed here because
        // the destructor never runs when the constructor throws.
        if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
            std::fclose(file_);
            file_ = nullptr;
            ThrowFileError(name_, "is a folder, not a file");
        }
    }
}

TFileStream::~TFileStream() {
    if (file_) std::fclose(file_);
}

void TFileStream::Close() {
    if (!file_) return;
    const bool failed = std::fclose(file_) != 0;
    file_ = nullptr;
    // Only a writing stream can lose data at close.
    if (failed && writing_) ThrowFileError(name_, systemReason("cannot finish writing the file"));
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    if (!file_ || writing_) return 0;
    return std::fread(buffer, 1, count, file_);
}

void TFileStream::ReadBuffer(void* buffer, std::size_t count) {
    if (Read(buffer, count) != count) {
        // ferror tells a system read error apart from a plain short read.
        if (file_ && std::ferror(file_)) ThrowFileError(name_, systemReason("cannot read the file"));
        ThrowFileError(name_, "unexpected end of file");
    }
}

void TFileStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (!file_ || !writing_) ThrowFileError(name_, "the file is not open for writing");
    if (std::fwrite(buffer, 1, count, file_) != count) ThrowFileError(name_, systemReason("cannot write the file"));
}

std::int64_t TFileStream::Position() const { return file_ ? static_cast<std::int64_t>(ftello(file_)) : 0; }

std::int64_t TFileStream::Size() const {
    struct stat info {};
    if (!file_ || fstat(fileno(file_), &info) != 0) return 0;
    if (writing_) {
        // Data still in the stdio buffer counts too.
        const std::int64_t position = Position();
        // Example: with st_size 0 and 100 bytes still buffered, the position is 100, so 100 is
        // returned.
        return position > info.st_size ? position : static_cast<std::int64_t>(info.st_size);
    }
    return static_cast<std::int64_t>(info.st_size);
}
