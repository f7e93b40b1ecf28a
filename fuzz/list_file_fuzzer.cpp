// The console analyser's list file, read as the program reads it: in reads that end after a line
// end or at the capacity. Whatever the bytes, the reads must give them all back in order (CR LF
// as LF), none longer than asked, each ending in LF unless it is full or the file's last.
// The first input byte picks the capacity, so that short reads are reached too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/core/text_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int capacity = 2 + data[0] * 4; // 2 .. 1022; the program reads 1000 at a time
    const std::string& path = FuzzScratchPath(".txt");
    if (!WriteFuzzScratch(path, data + 1, size - 1)) return 0;

    std::string expected(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at))
        expected.erase(at, 1), ++at;

    std::string got;
    {
        TextFileReader list(UnicodeString::FromUtf8(path));
        if (!list.IsOpen()) std::abort();
        UnicodeString read;
        while (list.Read(read, capacity)) {
            const std::string bytes = read.ToUtf8();
            if (bytes.empty() || static_cast<int>(bytes.size()) > capacity - 1) std::abort();
            got += bytes;
            const bool endsLine = bytes.back() == '\n', full = static_cast<int>(bytes.size()) == capacity - 1;
            if (!endsLine && !full && got.size() != expected.size()) std::abort();
        }
    }
    if (got != expected) std::abort();
    std::remove(path.c_str());
    return 0;
}
