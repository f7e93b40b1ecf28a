#pragma once
// TStream / TFileStream: byte streams over files. A short read or a failed write raises an
// Exception naming the file.

#include <cstdint>
#include <cstdio>

#include "unicode_string.h"

class TStream {
public:
    virtual ~TStream() = default;
    // Reads exactly count bytes or throws Exception ("<file>: unexpected end of file").
    virtual void ReadBuffer(void* buffer, std::size_t count) = 0;
    // Reads up to count bytes; returns how many were read.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all count bytes or throws Exception.
    virtual void WriteBuffer(const void* buffer, std::size_t count) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
    virtual const UnicodeString& Name() const = 0;
};

enum TFileMode { fmCreate, fmOpenRead };

class TFileStream : public TStream {
public:
    // fmCreate empties or creates the file for writing; fmOpenRead opens it read-only.
    // Throws Exception naming the file when it cannot be opened or created.
    TFileStream(const UnicodeString& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    void ReadBuffer(void* buffer, std::size_t count) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    void WriteBuffer(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override;
    std::int64_t Size() const override;
    const UnicodeString& Name() const override { return name_; }

    // Flushes and closes; throws Exception when buffered data could not be written.
    void Close();

private:
    UnicodeString name_;
    std::FILE* file_ = nullptr;
    bool writing_ = false;
};
